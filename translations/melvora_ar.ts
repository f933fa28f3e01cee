<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar" sourcelanguage="it">
<context>
    <name>MELVORA</name>
    <message>
        <source>Frazioni di quantità continue 1</source>
        <translation>كُسُورُ الْكُلِّ ١</translation>
    </message>
    <message>
        <source>Frazioni di quantità continue 2</source>
        <translation>كُسُورُ الْكُلِّ ٢</translation>
    </message>
    <message>
        <source>ELABORAZIONE</source>
        <translation>النَّتَائِجُ</translation>
    </message>
    <message>
        <source>AIUTO</source>
        <translation>مُسَاعَدَةٌ</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni risposta</source>
        <translation>الثَّوَانِي لِكُلِّ إِجَابَةٍ</translation>
    </message>
    <message>
        <source>Secondi impiegati per ogni esercizio</source>
        <translation>الثَّوَانِي لِكُلِّ تَمْرِينٍ</translation>
    </message>
    <message>
        <source>FRAZIONI DI QUANTITA&apos; CONTINUE</source>
        <translation>كُسُورُ الْكُلِّ</translation>
    </message>
    <message>
        <source>Esercitazione</source>
        <translation>تَمَارِينُ</translation>
    </message>
    <message>
        <source>FRAZIONI  DI  QUANTITA&apos;   CONTINUE</source>
        <translation>كُسُورُ  الْكُلِّ</translation>
    </message>
    <message>
        <source>Illustrazione: un rettangolo diviso in 5 parti, 2 colorate di rosso, e la frazione due quinti</source>
        <translation>صُورَةٌ: مُسْتَطِيلٌ مُقَسَّمٌ إِلَى خَمْسَةِ أَجْزَاءٍ، جُزْآنِ مِنْهَا بِاللَّوْنِ الْأَحْمَرِ، وَالْكَسْرُ خُمُسَانِ</translation>
    </message>
    <message>
        <source>ISTRUZIONI</source>
        <translation>التَّعْلِيمَاتُ</translation>
    </message>
    <message>
        <source>Autore</source>
        <translation>الْمُؤَلِّفُ</translation>
    </message>
    <message>
        <source>Sito dell&apos;autore:</source>
        <translation>مَوْقِعُ الْمُؤَلِّفِ:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>الْبَرِيدُ الْإِلِكْتُرُونِيُّ:</translation>
    </message>
    <message>
        <source>Chi sei?</source>
        <translation>مَنْ أَنْتَ؟</translation>
    </message>
</context>
</TS>
