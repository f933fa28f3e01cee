<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>Fracțiile unui întreg 1</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>Fracțiile unui întreg 2</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>REZULTATE</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>AJUTOR</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>Secunde pentru fiecare răspuns</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>Secunde pentru fiecare exercițiu</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>FRACȚIILE UNUI ÎNTREG</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>Exerciții</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>FRACȚIILE  UNUI  ÎNTREG</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>Desen: un dreptunghi împărțit în cinci părți, două colorate cu roșu, și fracția două cincimi</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>INSTRUCȚIUNI</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>Site-ul autorului:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>Cine ești?</translation>
    </message>
</context>
</TS>
