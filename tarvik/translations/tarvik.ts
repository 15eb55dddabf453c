<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>BaseModule</name>
    <message>
        <source>Confirm Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to %1?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Bezel</name>
    <message>
        <source>Clear the bezel A key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel B key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel C key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel D key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel 1 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel 2 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel 3 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the bezel 4 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <name>CrownDuroma</name>
    <message>
        <source>Clear the record key mappings</source>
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
    <name>DorselDuroma</name>
    <message>
        <source>Clear the SW key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Eyepiece</name>
    <message>
        <source>Clear the user 1 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 2 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Farwand1</name>
    <message>
        <source>Clear the movie/still key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rocker key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user A key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user B key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user C key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user D key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Farwand2</name>
    <message>
        <source>Clear the navigation key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the enter key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the menu key mapping</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Grip1</name>
    <message>
        <source>Clear the rocker key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user A key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user B key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user C key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user D key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 5 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 6 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 7 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Grip2</name>
    <message>
        <source>Clear the nav menu key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav north key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav east key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the enter key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav south key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav west key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Grip3</name>
    <message>
        <source>Clear the still/movie key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the backlight key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 4 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 3 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 2 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 1 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GripDuroma1</name>
    <message>
        <source>Clear the nav menu key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav north key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav west key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav south key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav east key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the enter key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GripDuroma2</name>
    <message>
        <source>Clear the user A key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user B key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user C key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user D key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GripDuroma3</name>
    <message>
        <source>Key not mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Focus Control Wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Focus Control Wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 1 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the focus wheel key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeelPackDuroma</name>
    <message>
        <source>Clear the GPI key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LateroDuroma1</name>
    <message>
        <source>Clear the user A key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user B key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user C key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user D key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LateroDuroma2</name>
    <message>
        <source>Clear the nav menu key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the rotary key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav north key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav east key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the enter key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav south key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the nav west key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Export Mapping &amp;Sheet...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key not mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Dialog: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The dialog &quot;%1&quot; is not known to this camera&apos;s firmware. The key mapping was not changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 does not say which camera it is for, and presets of version %2 are made for more than one. Open it once in %3 and choose the camera; the preset then remembers it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

This preset is read-only. You can change its key mappings, but to keep them, save the preset under another name or in another folder with Save As.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the %1 to create preset files with key mapping information.

New - create a new preset file
Open - modify an existing preset file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New preset from the %1 template</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No key of this preset is mapped, so there is nothing to put on a mapping sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Mapping Sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF document (*.pdf);;PNG images, one per page (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is the open preset. Choose another name for the mapping sheet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists. Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The mapping sheet could not be written.

%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It names no camera that this program supports.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its preset version (%1) is not supported for this camera.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MappingDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file name must be specified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No keys mapped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Key Mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; contains %2, which a file name on the camera cannot hold. Use plain letters (A to Z), digits, spaces, underscores and hyphens.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a control character</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MappingOverview</name>
    <message>
        <source>Filter by module, key, event, action or file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double-click an event or press Enter to change its mapping.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MappingSheet</name>
    <message>
        <source>Key event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continued on the next page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (continued)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, firmware %2 (preset version %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key mappings with unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key mappings of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MappingTableModel</name>
    <message>
        <source>unsaved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Event</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File or Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModulePanel</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Monitor</name>
    <message>
        <source>Clear the user 1 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 2 key mapping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the up/down key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NewFileDialog</name>
    <message>
        <source>Select the properties for this preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Camera:</source>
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
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Nucla</name>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the GPI key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NuclaDuroma</name>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenFileDialog</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the type of camera for this preset:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the type of camera for %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pivora</name>
    <message>
        <source>Clear the user A key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user B key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user C key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user D key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Portex</name>
    <message>
        <source>Clear the SW key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the GPI key mappings</source>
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
<context>
    <name>Recorder</name>
    <message>
        <source>Clear the user 1 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 2 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecorderDuroma</name>
    <message>
        <source>Clear the user 1 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the user 2 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the record key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowLinks</name>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UIGroup</name>
    <message>
        <source>%1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Look name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Script name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown dialog %1 (kept)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown action (kept)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown action %1 (kept)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZENTRIXPackDuroma</name>
    <message>
        <source>Clear the SW key mappings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear the SW 2 key mappings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
