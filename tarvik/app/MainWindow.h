#pragma once

#include "common/document/DocumentWindow.h"
#include "presets/PresetTools.h"
#include "tarvik/app/Camera.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/MappingSheet.h"
#include "tarvik/modules/ChangeReceiver.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>

#include <memory>

class BaseModule;
class KeyMappingModel;
class MappingValue;
class Database;
class NewFileDialog;
class QAction;
class OpenFileDialog;
class QStandardItemModel;
class QTabWidget;

// The key-mapping editor's window: the shared document protocol around one tab per
// module panel of the document's camera family. Opening a preset finds its family,
// loads the factory data of family and version into the panels and shows the
// stored mappings; every change a panel reports waits in the pending changes until
// Save writes the KEY_MAPPING_ rows.
class MainWindow : public DocumentWindow, public ChangeReceiver {
    Q_OBJECT

public:
    // The size the panels are laid out for; smaller only where the screen is.
    static constexpr QSize fullSize {1280, 854};
    // Names of the editor's own rows and table in a preset.
    static const char metaTableName[];
    static const char focusRowName[];
    static const char focusKeyCode[];

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    bool tarvikMetaTableExists(Database *preset) const;
    // The meta table with its one row; false when a statement failed.
    bool createTarvikMetaTable(Database *preset, tarvik_camera_t type) const;

    // Replaces the tab widget with the panels of a family, for the loaded version.
    void setupApplication(tarvik_camera_t type);
    void adjustModulePrefixes(int presetVersion);
    // Builds the action list and loads the factory into every panel built.
    void loadData();
    // Hands the stored mappings of a preset to the panels.
    void setData(Database *preset);

    // What a tab shows, whether its panel is built or not.
    struct ModuleTab {
        QString className;
        QString prefix;
        QString title;
    };

    const CameraCatalogue &cameras() const { return m_cameras; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    // Every panel in tab order, built now where it was not yet (a panel is built
    // when its tab is first shown).
    const QList<BaseModule *> &modules() const;
    // The panel of a tab, null while it is not built.
    BaseModule *builtModule(int index) const;
    // The panel of a tab, built now where it was not yet; null for no such tab.
    BaseModule *module(int index) const;
    // The module tabs in tab order, with the names the preset version gives them.
    QList<ModuleTab> moduleTabs() const;
    // The preset version the factory and the panels were loaded for.
    int factoryVersion() const { return m_factoryVersion; }
    // The open document's key mappings.
    KeyMappingModel *mappings() const { return m_mappings; }
    // Built on first use.
    NewFileDialog *newFileDialog() const;
    OpenFileDialog *openFileDialog() const;
    Database *factory() const { return m_factory.get(); }
    QStandardItemModel *actionsModel() const { return m_actionsModel.get(); }
    tarvik_camera_t cameraType() const { return m_cameraType; }
    int buildType() const { return m_buildType; }
    QAction *exportSheetAction() const { return m_exportSheetAction; }
    PresetTools *presetTools() const { return m_presetTools; }

    // The open document's mappings as the panels show them, ready to print.
    MappingSheet mappingSheet() const;
    // Opens a preset with no one to answer questions (the command line): a preset
    // that does not tell its camera family fails instead of asking.
    OpenResults::OpenResult openUnattended(const QString &fileName);

signals:
    // A mapping, whether it is saved, or the document changed.
    void mappingsChanged();

public slots:
    void updateChanges(const QString &keyCode, const QString &action, const QString &moduleTitle) override;
    // File > Export Mapping Sheet: a PDF, or PNG pages when the name ends in .png.
    void exportMappingSheet();

protected:
    OpenPreparation prepareOpen(const OpenRequest &request) override;
    void initializeWindow() override;
    void presentDocument(Database &db, OpenContext *context) override;
    void resetTabTitles() override;
    bool writeChange(Database &target, const QString &name, const QString &value) override;
    bool afterSave(Database &db) override;
    void showValues(const QStringList &names) override;
    void showChangeMarks() override;
    QString changeDescription(const QString &name, const QString &owner) const override;
    void showNewFileDialog() override;
    QString startSentence() const override;
    QString titleExtra() const override;
    void changeEvent(QEvent *event) override;

private:
    // What a tab shows, before and after its panel is built.
    struct Tab {
        QString className;
        QString prefix;
        QString title;
        BaseModule *panel = nullptr;
    };

    // Builds the tab's panel, loads the factory into it and shows the document's
    // mappings, reporting nothing; false while there is no document to show.
    bool buildModule(int index) const;
    // Panels built after the window took focus, or tabs rebuilt by an open, leave
    // nothing focused, and no key would reach the tabs (Ctrl+Tab) until a click.
    void keepKeyboardFocus() const;
    void acceptNewFile();
    // The family of a preset without meta table; Cancelled when the user declined.
    OpenResults::OpenResult askCameraType(const OpenRequest &request, tarvik_camera_t *type);
    bool writeMetaTableAtOpen(Database &preset, tarvik_camera_t type);
    // Every panel built showing the event takes the mapping; true when one did.
    bool offerMapping(const QString &eventName, const MappingValue &mapping, bool ignoreSignal);
    // Shows a parameter's pending or stored mapping in every panel showing its event.
    void showMapping(const QString &name);
    void setTabText(int index, const QString &text);

    CameraCatalogue m_cameras;
    QTabWidget *m_tabWidget = nullptr;
    mutable NewFileDialog *m_newFileDialog = nullptr;
    mutable OpenFileDialog *m_openFileDialog = nullptr;
    // In tab order; mutable: a panel is built when first asked for.
    mutable QList<Tab> m_tabs;
    mutable QList<BaseModule *> m_modules;
    // The document is shown: panels built from now on take its mappings.
    bool m_panelsReady = false;
    KeyMappingModel *m_mappings;
    std::unique_ptr<Database> m_factory;
    std::unique_ptr<QStandardItemModel> m_actionsModel;
    // The preset version and family the factory, panels and action list were built for.
    int m_factoryVersion = 0;
    tarvik_camera_t m_cameraType = TARVIK_CAMERA_TANO_BRISOLA;
    int m_buildType = 0;
    // Where the panels ask the user: always the window's current prompts.
    std::unique_ptr<Prompts> m_panelPrompts;
    QAction *m_exportSheetAction = nullptr;
    PresetTools *m_presetTools = nullptr;
    bool m_unattended = false;
};
