<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>Дроби цілого 1</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>Дроби цілого 2</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>РЕЗУЛЬТАТИ</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>ДОПОМОГА</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>Секунди на кожну відповідь</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>Секунди на кожну вправу</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>ДРОБИ ЦІЛОГО</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>Вправи</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>ДРОБИ  ЦІЛОГО</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>Малюнок: прямокутник, поділений на п'ять частин, дві зафарбовані червоним, і дріб дві п'ятих</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>ІНСТРУКЦІЇ</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>Автор</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>Сайт автора:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Ел. пошта:</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>Хто ти?</translation>
    </message>
</context>
</TS>
