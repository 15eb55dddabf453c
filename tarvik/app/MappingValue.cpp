/*
 * Turns the stored text of a key mapping, an action id optionally followed by a colon and more
 * text, into its action name, extra text or dialog name, looked up in the factory database.
 * split() does the common parse and picks the Form. fromStored() resolves a dialog id to its name
 * for display. fromAction() goes the other way, replacing a dialog name with its id in the stored
 * text, or marking the value invalid when no dialog matches. description() builds the text shown
 * for each form.
 */
#include "tarvik/app/MappingValue.h"

#include "common/app/QtUtil.h"
#include "common/storage/Database.h"

namespace {

const QString showDialogName = QStringLiteral("Show Dialog");

// Ids are integers in the factory; a text that is none matches nothing.
QString lookUp(Database *factory, const QString &sql, const QString &code)
{
    // Parsed in base 10: "7" queries with 7, while "" or "7a" returns an empty string without
    // querying.
    bool isNumber = false;
    const qlonglong number = code.toLongLong(&isNumber, 10);
    if (!factory || !isNumber || !factory->executeQuery(sql, {number}) || factory->rowCount() == 0)
        return QString();
    return factory->itemAt(0, 0);
}

} // namespace

MappingValue MappingValue::split(const QString &text, Database *factory)
{
    MappingValue value;
    value.m_stored = text;
    if (text.isEmpty())
        return value;
    // Only the first colon splits: "12:a:b" gives id "12" and text "a:b"; "12" gives id "12" and
    // empty text.
    const int colon = int(text.indexOf(QLatin1Char(':')));
    value.m_actionId = colon < 0 ? text : text.left(colon);
    value.m_additionalText = colon < 0 ? QString() : text.mid(colon + 1);
    value.m_actionName = QtUtil::decodedStringFromString(
        lookUp(factory, QStringLiteral("SELECT key_action FROM key_actions WHERE id = ?"), value.m_actionId));
    // An unknown name wins over everything else, even when a colon is present; "12:" with a known
    // name still counts as having text.
    if (value.m_actionName.isEmpty())
        value.m_form = Form::UnknownAction;
    else if (colon < 0)
        value.m_form = Form::Action;
    else if (value.m_actionName == showDialogName)
        value.m_form = Form::Dialog;
    else
        value.m_form = Form::ActionText;
    return value;
}

MappingValue MappingValue::fromStored(const QString &stored, Database *factory)
{
    MappingValue value = split(stored, factory);
    if (value.m_form == Form::Dialog) {
        // By id where the data set has dialog ids; by name where it has none, and a
        // name stored in a data set with ids is taken as it is too.
        const QString name
            = lookUp(factory, QStringLiteral("SELECT name FROM dialogs WHERE id = ?"), value.m_additionalText);
        // When the lookup finds nothing, for example because the text is not a number, the text
        // itself is kept as the dialog name.
        value.m_dialogName = name.isEmpty() ? value.m_additionalText : QtUtil::decodedStringFromString(name);
        value.m_additionalText.clear();
    }
    return value;
}

MappingValue MappingValue::fromAction(const QString &action, Database *factory)
{
    MappingValue value = split(action, factory);
    // Non-dialog values keep the action text unchanged as their stored text.
    if (value.m_form != Form::Dialog)
        return value;
    value.m_dialogName = value.m_additionalText;
    value.m_additionalText.clear();
    const bool queried = factory->executeQuery(
        QStringLiteral("SELECT * FROM dialogs WHERE name = ?"), {QtUtil::encodedStringFromString(value.m_dialogName)});
    // SELECT * returning a single column means the dialogs table holds only names, so the stored
    // text stays as it was passed.
    if (queried && factory->colCount() == 1) {
        // A data set without dialog ids stores the name.
        return value;
    }
    if (queried && factory->rowCount() > 0) {
        // The first column of the first matching row becomes the id: action "12" with dialog id
        // "5" stores "12:5".
        value.m_stored = QStringLiteral("%1:%2").arg(value.m_actionId, factory->itemAt(0, 0));
        return value;
    }
    // Stored without an id, the mapping would be one the camera cannot read.
    value.m_valid = false;
    return value;
}

QString MappingValue::description() const
{
    switch (m_form) {
    case Form::Empty:
    case Form::UnknownAction:
        return QString();
    case Form::Action:
        return m_actionName;
    case Form::ActionText:
        // For example, "Apply Preset" with text "a.prs" gives "Apply Preset a.prs"; a dialog gives
        // "Show Dialog: <name>".
        return QStringLiteral("%1 %2").arg(m_actionName, m_additionalText);
    case Form::Dialog:
        return QStringLiteral("%1: %2").arg(m_actionName, m_dialogName);
    }
    return QString();
}

bool MappingValue::takesFileName(const QString &actionName)
{
    // The match is exact and case-sensitive.
    return actionName == QLatin1String("Apply Look") || actionName == QLatin1String("Apply Preset")
        || actionName == QLatin1String("Run Script");
}

QChar MappingValue::unusableFileNameCharacter(const QString &name)
{
    static const QString reserved = QStringLiteral("<>:\"/\\|?*");
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || reserved.contains(c))
            return c;
    return QChar();
}
