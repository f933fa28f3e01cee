<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>Fractions of a whole 1</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>Fractions of a whole 2</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>SCORE</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>HELP</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>Seconds taken for each answer</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>Seconds taken for each exercise</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>FRACTIONS OF A WHOLE</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>FRACTIONS  OF  A  WHOLE</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>Picture: a rectangle divided into five parts, two coloured red, and the fraction two fifths</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>INSTRUCTIONS</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>The author's website:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>Who are you?</translation>
    </message>
</context>
</TS>
