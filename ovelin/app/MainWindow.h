#pragma once

#include "document/DocumentWindow.h"

class NewFileDialog;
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

    Ovelin *panel() const { return m_ovelin; }
    NewFileDialog *newFileDialog() const { return m_newFileDialog; }
    QMenu *optionsMenu() const { return m_optionsMenu; }
    QAction *chooseImageAction() const { return m_chooseImageAction; }
    QAction *resetImageAction() const { return m_resetImageAction; }
    QString imageDirectory() const { return m_imageDirectory; }

    // Relative to the current directory, which is the executable's.
    static const char defaultTemplatePath[];

public slots:
    void chooseImage();
    void resetImage();
    void updateChanges(const QString &name, const QString &value);

protected:
    OpenPreparation prepareOpen(const OpenRequest &request) override;
    void initializeWindow() override;
    void presentDocument(Database &db, OpenContext *context) override;
    void resetTabTitles() override;
    bool writeChange(Database &target, const QString &name, const QString &value) override;
    void showNewFileDialog() override;
    QString startSentence() const override;

private:
    bool presetVersionOf(Database &db, int *presetVersion) const;
    // The template the new-file dialog points at.
    QString newTemplatePath() const;
    void acceptNewFile();

    QMenu *m_optionsMenu;
    QAction *m_chooseImageAction;
    QAction *m_resetImageAction;
    Ovelin *m_ovelin;
    NewFileDialog *m_newFileDialog;
    QString m_imageDirectory;
};
