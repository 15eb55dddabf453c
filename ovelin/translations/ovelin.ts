<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>ChangeCommand</name>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ComboBox</name>
    <message>
        <source>No item contains &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contains: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentWindow</name>
    <message>
        <source>%1

The file name is invalid. It may only contain alphanumeric characters, spaces, underscores, and hyphens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred. Try saving again and if the issue persists, please restart the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

This is the template of the new document and cannot be overwritten. Please choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>your file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes to %1.

Do you wish to save your changes before creating a new file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes to %1.

Do you wish to save your changes before opening a new file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are unsaved changes to %1.

Do you wish to save your changes before exiting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2%3%4%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Made by VEK

Version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while opening the file. Either some data is missing or the file doesn&apos;t exist. Please download the latest version of the %1 at
https://www.vek.example/software.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

A journal of an interrupted save lay beside this preset, but it does not belong to it: replaying it would have damaged the preset. The preset was opened as it is, and the journal was kept as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The name of this preset is too long for changes to be saved under it. To keep your changes, save the preset under a shorter name with Save As.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a preset that this program can open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File: %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a regular file (it may be a folder, a device or a pipe).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You have no permission to read it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its name is too long for its folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It is not a preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is damaged: some of its pages cannot be read correctly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It has no table of settings that changes could be saved to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its header marks it as a file that must not be written, so no change could ever be saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file or its folder is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file no longer exists where it was opened (the card was removed, or the file was deleted or renamed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough free space.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read or written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The file name must end in &quot;.preset&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

This name is too long: changes could not be saved under it. Please choose a shorter name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the folder can be written to and that there is enough free space, then try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The file could not be saved. %2 Your changes have not been lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 To keep your changes, save them under another name or in another folder with Save As.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Make room, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check that the file can be written to and that there is enough free space, then save again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

The changes could not be saved; they are still pending. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Fdl</name>
    <message>
        <source>The file is not valid JSON: %1 (at byte %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is not a framing decision list: its top level is not a JSON object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be read: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large to be a framing decision list (more than %1 MB).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 lies outside the recording format and was left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 reaches outside the recording format; it was cut to the format.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Fdl::Reader</name>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this required field is missing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an object is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a list is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is out of range (at most %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>width and height must be greater than zero (%1 x %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>width and height must be whole pixels (%1 x %2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 (%2 x %3) is larger than its canvas (%4 x %5).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the %1 (%2 x %3 at %4, %5) reaches outside its canvas (%6 x %7).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a whole number is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version %1 is not supported; versions 1.x and 2.x are.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>framing decision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>protection area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a number above 0 and at most %1 is expected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 framing decisions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the list holds no framing decision.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>effective area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramingChart</name>
    <message>
        <source>%1: %2 x %3 px, %4:1, origin (%5, %6)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor: %1    Format: %2    Squeeze: %3x    Preset: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing chart: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the PDF page cannot be drawn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the chart cannot be drawn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramingExchange</name>
    <message>
        <source>The list has no such framing decision. Nothing was applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording format is %1 x %2 pixels. The closest one of the same aspect, %3, is used and the framing is scaled to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview now shows %1, the format of the canvas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The canvas has an anamorphic squeeze of %1, but %2 has %3. The guides keep their sizes in sensor pixels; check the lens and the format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording format has the size or the aspect of the canvas (%1 x %2) or of its effective area (%3 x %4). Choose the format by hand. Nothing was applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording format has the size or the aspect of the canvas (%1 x %2). Choose the format by hand. Nothing was applied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The framing decision reaches outside the effective area of the canvas; it was cut to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protection area lies outside the effective area of the canvas and was left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The protection area reaches outside the effective area of the canvas; it was cut to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The effective area of the canvas, %1 x %2 at (%3, %4),</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The canvas, %1 x %2,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is fitted into %2, centred, its aspect kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is shown as %2; the framing is scaled to it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is shown as %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramingPickerDialog</name>
    <message>
        <source>%1 x %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Framing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing decisions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, squeeze %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decision %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, protection %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2 at (%3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Recording format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose the framing decision of %1 to apply: its frame goes to the Frame Guide and its protection, if any, to the Action Guide. Where no recording format fits a canvas, choose the format below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, effective %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (effective area)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No recording format has the size or the aspect of this canvas or of its effective area: choose the format below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No framing decision is selected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On %1: Frame Guide %2, Action Guide %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On %1: Frame Guide %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FramingPreview</name>
    <message>
        <source>Framing preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>&amp;Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Width/Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Offset X/Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Appearance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Relative to Frame Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2, Origin: (%3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Guide disabled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideParameters</name>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16:9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.85:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.9:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.4:1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absolute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dashed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bracket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>75%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Area</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>O&amp;ptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Choose Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the %1 to create preset files containing guide configurations.

New - create a new preset file
Open - modify an existing preset file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images (*.png *.jpg *.jpeg *.tif *.tiff)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Import Framing (FDL)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xport Framing (FDL)...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export &amp;Preview Image...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Framing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing Decision Lists (*.fdl *.json);;All Files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The framing of %1 cannot be imported. Nothing was changed.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No guide is shown on the recording format, so there is no framing to export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Framing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing Decision Lists (*.fdl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Preview Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG Images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels cannot be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The preview image was not exported: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Framing &amp;Chart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its preset version is not one this program supports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

This preset is read-only, and it lacks some guide settings, which are shown with their default values. You can change the guides, but to keep them, save the preset under another name or in another folder with Save As.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Framing Chart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF Documents (*.pdf);;PNG Images (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The framing chart was not exported: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFileDialog</name>
    <message>
        <source>Select the camera version and template you&apos;d like to use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Template:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the camera version you&apos;d like to use.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ovelin</name>
    <message>
        <source>Frame Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ensor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Forma&amp;t:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relative To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center relative to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid relative to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading relative to</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shading opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aspect ratio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offset X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>offset Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>relative to Frame Guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag a guide to move it and its handles to resize it; hold Alt not to snap. Arrow keys move the guide of the current tab by one pixel, with Shift by ten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PresetTools</name>
    <message>
        <source>C&amp;heck Preset...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save for &amp;Firmware...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save for Firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Firmware the new preset is for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n row(s) of this preset will be ignored or rejected by the camera: File &gt; Check Preset... lists them.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Save the preset first: the check reads the saved file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Findings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera takes every row of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s) in %1: a problem is a row the camera will reject or ignore; information is a row that neither editor knows.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Changes not yet saved are not part of the check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the preset first: a preset for another firmware is made from the saved file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save for Firmware %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Presets (*.preset)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to save the preset for firmware %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not carried over:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taken from the template, missing here:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 is saved for %2: %n row(s) carried over, %3 not. Open it?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PreviewExport</name>
    <message>
        <source>--size wants WIDTHxHEIGHT, each from 2 to %1 and at most %2 pixels in all, not &quot;%3&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs an input preset and an output picture.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the preset cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a guide preset of a known version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the default template %1 cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown sensor &quot;%1&quot;; the sensors are %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sensor %1 has no recording format &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no sensor has a recording format &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a picture of %1 x %2 pixels does not fit in memory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the picture cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 goes with --%2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 and --%2 exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 is not an option of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs an input preset and an output PDF or PNG file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 writes a .pdf or a .png file, not &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--black and --transparent exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the chart cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 and %2 exclude each other.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 needs a framing list, an input preset and an output preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 writes a copy: the output preset must not be the input preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 takes --sensor and --format together.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the copy of the preset cannot be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 framing decisions; choose one with --decision: %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no framing decision &quot;%2&quot;; its decisions are %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x %2 px at (%3, %4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the input preset; --apply-fdl writes a copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
Give the format with --sensor NAME --format NAME; the closest in aspect are:
  %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the framing cannot be written to the copy of the preset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the preset cannot be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Framing decision: %1 of canvas %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording format: %1 %2
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frame Guide: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action Guide: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: %1
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Written: %1
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreviewExportDialog</name>
    <message>
        <source>With the &amp;background picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On b&amp;lack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Preview Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As on &amp;screen (%1 x %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Full format size (%1 x %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Transparent (guides only, for an overlay)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
