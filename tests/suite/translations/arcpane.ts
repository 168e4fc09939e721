<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>KCoreApplication</name>
    <message>
        <source>Archive preview</source>
        <translation>Archivvorschau</translation>
    </message>
</context>
</TS>
