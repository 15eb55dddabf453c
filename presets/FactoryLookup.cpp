/*
 * Answers questions about one camera family's factory data at one preset version: key events,
 * actions and dialogs, each looked up by a one-parameter SQL query through first. The constructor
 * borrows an already open database or builds and owns one from compiled scripts. If neither yields
 * an open database, m_factory stays null and every lookup returns an empty string. The constructor
 * also decides once whether dialogs are stored by id, which steers both dialogOf and storedDialog.
 */
#include "presets/FactoryLookup.h"

#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/app/CameraCatalogue.h"

namespace {

// Key codes and ids are integers in the factory; other texts match nothing.
QVariant number(const QString &text)
{
    // This parses base 10 only: "12" gives 12, while "0x0c" or an empty text give a null QVariant,
    // which first answers with an empty string without querying.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? QVariant(value) : QVariant();
}

} // namespace

FactoryLookup::FactoryLookup(const CameraCatalogue &cameras, tarvik_camera_t family, int presetVersion, Database *open)
{
    // The description is set even for an invalid version, so error messages can still name the
    // data set.
    m_description = cameras.getCameraVersionString(family, presetVersion);
    if (!cameras.presetVersionIsValid(family, presetVersion))
        return;
    if (open && open->isOpen()) {
        m_factory = open;
    } else {
        // m_built owns a database built here, while m_factory only points at whichever database is
        // in use.
        m_built.reset(cameras.createFactory(family, presetVersion, CameraCatalogue::FactorySource::CompiledScripts));
        if (!m_built->isOpen()) {
            // A build that fails to open is dropped, leaving m_factory null.
            m_built.reset();
            return;
        }
        m_factory = m_built.get();
    }
    // Only a dialogs table with exactly two columns counts as storing ids; any other column count,
    // or a failed query, means dialogs are stored by name.
    m_dialogIds
        = m_factory->executeQuery(QStringLiteral("SELECT * FROM dialogs LIMIT 1")) && m_factory->colCount() == 2;
}

FactoryLookup::~FactoryLookup() = default;

QString FactoryLookup::first(const QString &sql, const QVariant &parameter) const
{
    // The answer is the first column of the first row; a null parameter, a failed query or an
    // empty result give an empty string.
    if (!m_factory || parameter.isNull() || !m_factory->executeQuery(sql, {parameter}) || m_factory->rowCount() == 0)
        return QString();
    return m_factory->itemAt(0, 0);
}

QString FactoryLookup::eventName(const QString &keyCode) const
{
    return first(QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), number(keyCode));
}

QString FactoryLookup::actionName(const QString &id) const
{
    return QtUtil::decodedStringFromString(
        first(QStringLiteral("SELECT key_action FROM key_actions WHERE id = ?"), number(id)));
}

QString FactoryLookup::dialogOf(const QString &stored) const
{
    // With ids, the stored text is an id number. Without ids, it is the name itself, confirmed by
    // matching its encoded form.
    if (m_dialogIds)
        return QtUtil::decodedStringFromString(
            first(QStringLiteral("SELECT name FROM dialogs WHERE id = ?"), number(stored)));
    const QString name = first(
        QStringLiteral("SELECT name FROM dialogs WHERE name = ?"), QVariant(QtUtil::encodedStringFromString(stored)));
    return QtUtil::decodedStringFromString(name);
}

QString FactoryLookup::storedDialog(const QString &name) const
{
    const QVariant encoded(QtUtil::encodedStringFromString(name));
    if (m_dialogIds)
        return first(QStringLiteral("SELECT id FROM dialogs WHERE name = ?"), encoded);
    // Without ids the name is stored as is, so the query only confirms that the dialog exists.
    return first(QStringLiteral("SELECT name FROM dialogs WHERE name = ?"), encoded).isEmpty() ? QString() : name;
}
