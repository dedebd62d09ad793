<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="ru">
<context>
    <name>Tarnok</name>
    <message numerus="yes">
        <source>Корабль, %n клетка</source>
        <translation>
            <numerusform>Корабль, %n клетка</numerusform>
            <numerusform>Корабль, %n клетки</numerusform>
            <numerusform>Корабль, %n клеток</numerusform>
        </translation>
    </message>
</context>
</TS>
