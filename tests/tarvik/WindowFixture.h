#pragma once

#include "common/app/ComboBox.h"
#include "common/storage/Database.h"
#include "tarvik/app/MainWindow.h"
#include "tarvik/app/NewFileDialog.h"
#include "tarvik/app/OpenFileDialog.h"
#include "tarvik/modules/BaseModule.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"
#include "tarvik/modules/panels/ModulePanel.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

// The real key-mapping window driven through scripted prompts, run from the build's
// program directory so that it finds the built templates and factory files.
namespace WindowFixture {

inline QString programDirectory()
{
    return TestSupport::binaryDir() + QStringLiteral("/tarvik/bin");
}

// A preset's SQL text: its version, the family of its meta table (none when
// empty) and its parameter rows, given as SQL value lists.
inline QString presetSql(int version, const QString &family, const QStringList &rows = {})
{
    QString sql = QStringLiteral("CREATE TABLE info(version);\nINSERT INTO info VALUES(%1);\n"
                                 "CREATE TABLE parameters(name UNIQUE, value);\n")
                      .arg(version);
    for (const QString &row : rows)
        sql += QStringLiteral("INSERT INTO parameters VALUES(%1);\n").arg(row);
    if (!family.isEmpty())
        sql += QStringLiteral("CREATE TABLE vek_tarvik(version, camera_type UNIQUE DEFAULT NULL);\n"
                              "INSERT INTO vek_tarvik VALUES(1, '%1');\n")
                   .arg(family);
    return sql;
}

using TestSupport::storedRows;

// The meta table's rows as "version|family", empty without the table.
inline QStringList metaRows(const QString &path)
{
    QStringList rows;
    Database db(path, true, Database::OpenMode::ReadOnly);
    if (!db.isOpen() || !db.executeQuery(QStringLiteral("SELECT version, camera_type FROM vek_tarvik")))
        return rows;
    for (int r = 0; r < db.rowCount(); ++r)
        rows << db.itemAt(r, 0) + QLatin1Char('|') + db.itemAt(r, 1);
    return rows;
}

struct Window {
    MainWindow window;
    ScriptedPrompts *prompts = new ScriptedPrompts;

    Window() { window.setPrompts(std::unique_ptr<Prompts>(prompts)); }

    QStringList tabTitles() const
    {
        QStringList titles;
        if (QTabWidget *tabs = window.tabWidget())
            for (int i = 0; i < tabs->count(); ++i)
                titles << tabs->tabText(i);
        return titles;
    }

    ModulePanel *panel(const QString &title) const
    {
        for (BaseModule *module : window.modules())
            if (module->title() == title)
                return qobject_cast<ModulePanel *>(module);
        return nullptr;
    }

    // The row of an event in a panel, and its dialog.
    UIGroup *row(const QString &title, const QString &eventName, MappingDialog **dialog = nullptr) const
    {
        ModulePanel *module = panel(title);
        if (!module)
            return nullptr;
        for (MappingDialog *candidate : module->mappingDialogs()) {
            for (UIGroup *group : candidate->uiGroups()) {
                if (group->event() == eventName) {
                    if (dialog)
                        *dialog = candidate;
                    return group;
                }
            }
        }
        return nullptr;
    }

    // The item a row shows, with its file name where it takes one.
    QString shown(const QString &title, const QString &eventName) const
    {
        UIGroup *group = row(title, eventName);
        if (!group)
            return QStringLiteral("(no row)");
        const QString item = group->shownAction();
        return group->hasAdditionalInfo() ? item + QStringLiteral(": ") + group->fileEdit()->text() : item;
    }

    // What the user does: click the key's region on the photograph, pick the item
    // (and type a file name) in the dialog that opens, press OK.
    bool map(const QString &title, const QString &eventName, const QString &item, const QString &file = QString())
    {
        MappingDialog *dialog = nullptr;
        UIGroup *group = row(title, eventName, &dialog);
        ModulePanel *module = panel(title);
        if (!group || !module)
            return false;
        const int index = module->mappingDialogs().indexOf(dialog);
        window.tabWidget()->setCurrentIndex(window.modules().indexOf(module));
        module->form().groups.at(index).region->click();
        if (!dialog->isVisible())
            return false;
        const int itemRow = group->actionsCombo()->findText(item);
        if (itemRow < 0) {
            dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            return false;
        }
        group->actionsCombo()->setCurrentIndex(itemRow);
        if (!file.isNull())
            group->fileEdit()->setText(file);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return !dialog->isVisible();
    }

    // File > New with the given family and firmware, answered with Ok.
    bool newFrom(const QString &family, const QString &firmware)
    {
        window.tryNewFile();
        NewFileDialog *dialog = window.newFileDialog();
        if (!dialog->isVisible())
            return false;
        dialog->cameraCombo()->setCurrentIndex(dialog->cameraCombo()->findText(family));
        dialog->versionCombo()->setCurrentIndex(dialog->versionCombo()->findText(firmware));
        if (dialog->currentFirmwareVersion(nullptr) != firmware)
            return false;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return !dialog->isVisible();
    }

    // Answers the family question when it comes: the family's display name, or
    // Cancel for an empty text. The question must come within the next open.
    void answerFamily(const QString &family)
    {
        OpenFileDialog *dialog = window.openFileDialog();
        auto *timer = new QTimer(&window);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [dialog, family, timer] {
            if (!dialog->isVisible())
                return;
            timer->deleteLater();
            timer->stop();
            if (family.isEmpty()) {
                dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
                return;
            }
            dialog->cameraCombo()->setCurrentIndex(dialog->cameraCombo()->findText(family));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
        timer->start();
    }
};

} // namespace WindowFixture
