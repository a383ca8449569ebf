<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="eo" sourcelanguage="en">
<context>
    <name>TfmMain</name>
    <message>
        <source>Tools</source>
        <translation>Iloj</translation>
    </message>
</context>
<context>
    <name>TfmHome</name>
    <message>
        <source>Current Action:</source>
        <translation>Nuna ago:</translation>
    </message>
</context>
</TS>
