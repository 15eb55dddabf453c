#pragma once

#include <QList>
#include <QObject>
#include <QString>

class MainWindow;
class MappingDialog;
class UIGroup;

// Every key event of the open document's panels with its mapping as it stands,
// pending changes included, named as the panels name them. The one place the All
// Mappings view reads the document through; it reads the key-mapping model, so
// listing builds no panel.
class MappingList : public QObject {
    Q_OBJECT

public:
    struct Entry {
        QString module; // the panel's title
        QString key; // "User A"
        QString event; // "User A Press"
        QString action; // "Apply Look", "Key not mapped"
        QString detail; // the file or dialog: "Day_Exterior", "Audio Control"
        bool unsaved = false;
        // Where the panels show it: panel (in tab order), key group, row of its dialog.
        int panel = -1;
        int group = -1;
        int row = -1;
    };

    explicit MappingList(MainWindow *window, QObject *parent = nullptr);

    // In tab order, then key group and row order; an event two keys of one panel
    // share (pressed together) once, at the first.
    QList<Entry> entries() const;
    // Opens the entry's mapping dialog with the entry's row ready for a new action,
    // building that panel where it was not yet; false when the document no longer has it.
    bool edit(const Entry &entry) const;
    MappingDialog *dialog(const Entry &entry) const;
    UIGroup *row(const Entry &entry) const;

signals:
    // Any mapping, or whether it is saved, may have changed; so may the list itself
    // when another document was opened.
    void changed();

private:
    MainWindow *m_window;
};
