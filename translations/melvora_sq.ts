<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="sq" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>Thyesat e një të tëre 1</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>Thyesat e një të tëre 2</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>REZULTATET</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>NDIHMË</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>Sekonda për çdo përgjigje</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>Sekonda për çdo ushtrim</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>THYESAT E NJË TË TËRE</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>Ushtrime</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>THYESAT  E  NJË  TË  TËRE</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>Vizatim: një drejtkëndësh i ndarë në pesë pjesë, dy të ngjyrosura me të kuqe, dhe thyesa dy të pestat</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>UDHËZIME</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>Autori</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>Faqja e autorit:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>Kush je?</translation>
    </message>
</context>
</TS>
