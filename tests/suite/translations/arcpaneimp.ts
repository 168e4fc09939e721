<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PreviewWidget</name>
    <message>
        <source>Extract all</source>
        <translation>Alles entpacken</translation>
    </message>
</context>
</TS>
