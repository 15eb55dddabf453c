#pragma once

#include "common/document/DocumentWindow.h"
#include "ovelin/fdl/FramingExchange.h"
#include "presets/PresetTools.h"

class FramingPickerDialog;
class NewFileDialog;
class PreviewExportDialog;
class Ovelin;
class QAction;
class QMenu;

// The guide editor's window: the shared document protocol around the guide panel,
// with a background picture for the preview. Opening an existing preset completes
// it from the default template; saving updates its rows.
class MainWindow : public DocumentWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QSize sizeHint() const override;

    // The version in the file's info table; true only for exactly one row holding a
    // version the editor accepts.
    bool presetVersionFromFile(const QString &fileName, int *presetVersion) const;

    // Built on first use.
    Ovelin *panel() const;
    NewFileDialog *newFileDialog() const;
    QMenu *optionsMenu() const { return m_optionsMenu; }
    QAction *chooseImageAction() const { return m_chooseImageAction; }
    QAction *resetImageAction() const { return m_resetImageAction; }
    QString imageDirectory() const { return m_imageDirectory; }
    QAction *importFramingAction() const { return m_importFramingAction; }
    QAction *exportFramingAction() const { return m_exportFramingAction; }
    QAction *exportPreviewAction() const { return m_exportPreviewAction; }
    QAction *exportChartAction() const { return m_exportChartAction; }
    FramingPickerDialog *framingPicker() const;
    PreviewExportDialog *previewExportDialog() const;
    // "VEK Ovelin <version>", the creator named in exported framing lists.
    static QString fdlCreator();

    // One setting into a preset's parameters: the row updated, or added where the
    // preset lacks it.
    static bool writeParameter(Database &target, const QString &name, const QString &value);

    // Relative to the current directory, which is the executable's.
    static const char defaultTemplatePath[];

public slots:
    void chooseImage();
    void resetImage();
    // File > Import Framing (FDL): asks for a list, lets the user pick a decision
    // when there are several, and applies it as pending changes.
    void importFraming();
    // File > Export Framing (FDL): the shown guides over the current format.
    void exportFraming();
    // File > Export Preview Image: asks for size and background, then the file.
    void exportPreview();
    // File > Export Framing Chart: the shown format and guides as a PDF page or a
    // full-size PNG.
    void exportChart();
    void updateChanges(const QString &name, const QString &value);

protected:
    void showEvent(QShowEvent *event) override;
    OpenPreparation prepareOpen(const OpenRequest &request) override;
    void initializeWindow() override;
    void presentDocument(Database &db, OpenContext *context) override;
    void resetTabTitles() override;
    bool writeChange(Database &target, const QString &name, const QString &value) override;
    // Records the sensor and format shown, for the next open.
    bool afterSave(Database &db) override;
    void showValues(const QStringList &names) override;
    void showChangeMarks() override;
    QString changeDescription(const QString &name, const QString &owner) const override;
    void showNewFileDialog() override;
    QString startSentence() const override;

public:
    PresetTools *presetTools() const { return m_presetTools; }

private:
    bool presetVersionOf(Database &db, int *presetVersion) const;
    // The template the new-file dialog points at.
    QString newTemplatePath() const;
    void acceptNewFile();
    // chosenFormat: the format the user chose in the picker, -1 for none.
    void applyFraming(const FramingExchange::Choice &choice, int chosenFormat);
    void applyPickedFraming();
    void writePreview();
    // The document's base name, for suggested file names and labels.
    QString documentBaseName() const;

    QMenu *m_optionsMenu;
    QAction *m_chooseImageAction;
    QAction *m_resetImageAction;
    mutable Ovelin *m_ovelin = nullptr;
    mutable NewFileDialog *m_newFileDialog = nullptr;
    QString m_imageDirectory;
    QAction *m_importFramingAction;
    QAction *m_exportFramingAction;
    QAction *m_exportPreviewAction;
    QAction *m_exportChartAction;
    mutable FramingPickerDialog *m_framingPicker = nullptr;
    mutable PreviewExportDialog *m_previewExportDialog = nullptr;
    PresetTools *m_presetTools;
    // The list being imported while its decision is picked.
    Fdl::Document m_pendingFraming;
    // Where framing lists and preview pictures were last read or written.
    QString m_exchangeDirectory;
};
