#pragma once

#include "presets/SemanticCheck.h"

#include "tarvik/app/CameraCatalogue.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>

class DocumentWindow;
class QAction;
class QLabel;
class QMenu;
class QTextEdit;

// File > Check Preset... and File > Save for Firmware... of an editor, and the note
// after Open about rows the camera will not take. The window only adds the items
// and says when a document was opened.
class PresetTools : public QObject {
    Q_OBJECT

public:
    // kinds: the SemanticCheck kinds of the editor's presets.
    PresetTools(DocumentWindow *window, int kinds);

    // Inserts the two items before `before`; like Save, they wait for the first document.
    void addToMenu(QMenu *menu, QAction *before);
    QAction *checkAction() const { return m_checkAction; }
    QAction *saveForFirmwareAction() const { return m_saveForFirmwareAction; }
    // The family of the open key-mapping document, asked when needed.
    void setFamilySource(std::function<tarvik_camera_t()> family) { m_family = std::move(family); }
    // The window's open factory data, lent to the check instead of a second copy.
    void setOpenFactory(SemanticCheck::OpenFactory openFactory) { m_openFactory = std::move(openFactory); }
    // Who answers which firmware to save for (a list dialog; tests script it).
    // Returns the chosen text, or an empty one when the user cancelled.
    void setFirmwareChooser(std::function<QString(const QStringList &firmwares)> chooser)
    {
        m_chooseFirmware = std::move(chooser);
    }

    // The open document's file as saved, checked.
    QList<SemanticCheck::Finding> findings() const;
    // After Open: says in the status bar, without a box, when the file holds rows
    // the camera will ignore or reject; clears the note otherwise.
    void noteIgnoredRows();
    // The note shown; empty when there is none.
    QString note() const;
    // The list shown by the last check; null before the first.
    QDialog *checkDialog() const { return m_checkDialog; }
    QTextEdit *checkList() const { return m_checkList; }

public slots:
    void checkPreset();
    void saveForFirmware();

private:
    QStringList firmwares() const;
    QString chooseFirmware(const QStringList &firmwares);

    DocumentWindow *m_window;
    int m_kinds;
    CameraCatalogue m_cameras;
    QAction *m_checkAction;
    QAction *m_saveForFirmwareAction;
    std::function<tarvik_camera_t()> m_family;
    SemanticCheck::OpenFactory m_openFactory;
    std::function<QString(const QStringList &)> m_chooseFirmware;
    QPointer<QDialog> m_checkDialog;
    QTextEdit *m_checkList = nullptr;
    QLabel *m_note = nullptr;
};
