#pragma once

#include "common/storage/Database.h"
#include "ovelin/guide/CustomLineEdit.h"

#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

// Helpers of the panel and main-window tests.
namespace PanelTest {

// The panel's general setting boxes, in the order of settingCombos().
enum Setting {
    CenterRelative,
    CenterColor,
    CenterOpacity,
    GridRelative,
    GridColor,
    GridOpacity,
    ShadingRelative,
    ShadingColor,
    ShadingOpacity
};

// The SQL text of a shipped template, optionally with its info version replaced and
// the rows of `dropped` removed.
inline QString templateSql(const QString &firmware = QStringLiteral("6.4.x"),
    const QString &name = QStringLiteral("Default"), const QStringList &dropped = {}, int version = -1)
{
    QFile file(QStringLiteral("%1/ovelin/data/templates/%2/%3.sql").arg(TestSupport::sourceDir(), firmware, name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &row : dropped)
        lines.removeIf([&](const QString &line) { return line.contains(QStringLiteral("'%1'").arg(row)); });
    if (version >= 0)
        lines.replaceInStrings(QRegularExpression(QStringLiteral("^INSERT INTO info VALUES\\(\\d+\\);$")),
            QStringLiteral("INSERT INTO info VALUES(%1);").arg(version));
    return lines.join(QLatin1Char('\n'));
}

using TestSupport::storedRows;

// Types a value into a field and presses Return, as the user does.
inline void enter(CustomLineEdit *edit, const QString &text)
{
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Selects the item with the given user data, as the user does.
inline bool choose(QComboBox *combo, int data)
{
    const int row = combo->findData(data);
    if (row < 0)
        return false;
    combo->setCurrentIndex(row);
    return true;
}

inline bool chooseText(QComboBox *combo, const QString &text)
{
    const int row = combo->findText(text);
    if (row < 0)
        return false;
    combo->setCurrentIndex(row);
    return true;
}

} // namespace PanelTest
