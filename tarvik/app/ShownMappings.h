#pragma once

#include "tarvik/modules/KeyEvent.h"

#include <QList>
#include <QString>

class KeyMappingModel;
class MainWindow;
namespace PanelTables {
struct Panel;
}

// What the module panels of the open document show, taken from the panel tables
// and the key-mapping model rather than from the panels' widgets: reading it builds
// no panel, and it reads the same whether a panel was ever shown or not.
namespace ShownMappings {

struct Row {
    QString event; // as the factory names it: "GR User A Press"
    QString keyCode;
    QString action; // the item the row shows: "Apply Look", "Key not mapped", "Show Dialog: Audio Control"
    QString file; // the text after the colon, as stored; shown where the action takes a file
    bool takesFile = false;
    // Ticked: the row is in its key's summary and on the mapping sheet.
    bool mapped = false;
};

struct Panel {
    int tab = -1;
    const PanelTables::Panel *table = nullptr;
    QString prefix;
    QString title;
    // In table order; each with the rows of its mapping dialog, in their order.
    QList<QList<Row>> groups;
};

// The key events of a panel's groups as its mapping dialogs list them: the table's
// codes for the preset version and for the body or rear module the title names,
// where the factory has an event of the code.
QList<KeyEventList> groupEvents(
    const PanelTables::Panel &table, const QString &title, int presetVersion, const KeyMappingModel &model);

// Every panel of the window's document, in tab order.
QList<Panel> of(const MainWindow &window);

} // namespace ShownMappings
