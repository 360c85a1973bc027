<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CustomMsgBox</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
</context>
<context>
    <name>FileRefusal</name>
    <message>
        <source>The system function</source>
        <translation>The system function</translation>
    </message>
    <message>
        <source>The output resolution</source>
        <translation>The output resolution</translation>
    </message>
    <message>
        <source>The input of layer %1</source>
        <translation>The input of layer %1</translation>
    </message>
    <message>
        <source>A switch of layer %1</source>
        <translation>A switch of layer %1</translation>
    </message>
    <message>
        <source>The stacking rank of layer %1</source>
        <translation>The stacking rank of layer %1</translation>
    </message>
    <message>
        <source>The window of layer %1</source>
        <translation>The window of layer %1</translation>
    </message>
    <message>
        <source>The zoom window of layer %1</source>
        <translation>The zoom window of layer %1</translation>
    </message>
    <message>
        <source>The mosaic of layer %1</source>
        <translation>The mosaic of layer %1</translation>
    </message>
    <message>
        <source>The mosaic window of layer %1</source>
        <translation>The mosaic window of layer %1</translation>
    </message>
    <message>
        <source>Input %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>The colour range of input %1</source>
        <translation>The colour range of input %1</translation>
    </message>
    <message>
        <source>The window of input %1</source>
        <translation>The window of input %1</translation>
    </message>
    <message>
        <source>The output format</source>
        <translation>The output format</translation>
    </message>
    <message>
        <source>The genlock</source>
        <translation>The genlock</translation>
    </message>
    <message>
        <source>The window of caption %1</source>
        <translation>The window of caption %1</translation>
    </message>
    <message>
        <source>The scrolling of caption %1</source>
        <translation>The scrolling of caption %1</translation>
    </message>
    <message>
        <source>The preview</source>
        <translation>The preview</translation>
    </message>
    <message>
        <source>The file is not there.</source>
        <translation>The file is not there.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>It is not a file.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <translation>The file could not be read.</translation>
    </message>
    <message>
        <source>The file is empty.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>The file holds %1 bytes; a %2 file holds %3.</source>
        <translation>The file holds %1 bytes; a %2 file holds %3.</translation>
    </message>
    <message>
        <source>The file is damaged: the value at byte %1 does not fit its field.</source>
        <translation>The file is damaged: the value at byte %1 does not fit its field.</translation>
    </message>
    <message>
        <source>%1 is %2 in the file; the %3 takes %4 to %5.</source>
        <translation>%1 is %2 in the file; the %3 takes %4 to %5.</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</source>
        <translation>%1 (%2, %3, %4 x %5) does not lie on the canvas (%6, %7, %8 x %9).</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</source>
        <translation>%1 (%2, %3, %4 x %5) does not lie on the output (%6 x %7).</translation>
    </message>
    <message>
        <source>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</source>
        <translation>%1 (%2, %3, %4 x %5) reaches past 65535, the last coordinate the processor takes.</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>the folder %1 could not be made</translation>
    </message>
    <message>
        <source>the file could not be opened for writing</source>
        <translation>the file could not be opened for writing</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes were written</source>
        <translation>only %1 of %2 bytes were written</translation>
    </message>
    <message>
        <source>the disk did not take the data</source>
        <translation>the disk did not take the data</translation>
    </message>
    <message>
        <source>the new file could not take the place of the old one</source>
        <translation>the new file could not take the place of the old one</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Tips</source>
        <translation>Tips</translation>
    </message>
    <message>
        <source>Exit System?</source>
        <translation>Exit System?</translation>
    </message>
</context>
<context>
    <name>TimedProgress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
