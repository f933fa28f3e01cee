<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>整体的分数 1</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>整体的分数 2</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>成绩</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>每题用的秒数</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>每个练习用的秒数</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>整体的分数</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>练习</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>整体的分数</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>图：一个长方形平均分成五份，两份涂成红色，分数是五分之二</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>作者</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>作者的网站：</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>电子邮件：</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>你是谁？</translation>
    </message>
</context>
</TS>
