/*
 * Fills and asks the map of camera families, turns families into the texts presets store and back,
 * and creates factory databases. addSupportedCameras must run before any lookup finds a family,
 * and within it addCamera comes before addCameraVersion for each family. The catalogue owns its
 * Camera objects and deletes them in its destructor. Each factory database it creates belongs to
 * the caller. createFactory picks the source by build type: an in-memory database filled from a
 * compiled-in SQL script, or a read-only prepared file.
 */
#include "tarvik/app/CameraCatalogue.h"

#include "common/app/BuildInfo.h"
#include "common/app/Logger.h"
#include "common/storage/Database.h"

#include <QFile>
#include <QTextStream>

#include <cstring>
#include <utility>

namespace {

// The texts presets store for each family.
const std::pair<tarvik_camera_t, const char *> cameraTypeTexts[] = {
    {TARVIK_CAMERA_TANO_BRISOLA, "TARVIK_CAMERA_TANO_BRISOLA"},
    {TARVIK_CAMERA_DUROMA, "TARVIK_CAMERA_DUROMA"},
};

QString noCamerasMessage(tarvik_camera_t type)
{
    return QStringLiteral("There are no cameras of type %1").arg(int(type));
}

} // namespace

// Copying is deleted, so each Camera pointer is deleted exactly once, here.
CameraCatalogue::~CameraCatalogue()
{
    for (auto &entry : m_cameras)
        delete entry.second;
}

void CameraCatalogue::addSupportedCameras()
{
    addCamera(TARVIK_CAMERA_TANO_BRISOLA, QStringLiteral("Tano/Brisola"), QStringLiteral("tano_brisola"));
    // A preset version may carry several firmware texts: version 10 has "5.2.x" and "5.3.x", so
    // getCameraVersionString gives "Tano/Brisola 5.2.x, 5.3.x".
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 5, QStringLiteral("4.0.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 9, QStringLiteral("5.1.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 10, QStringLiteral("5.2.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 10, QStringLiteral("5.3.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 15, QStringLiteral("6.0.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 16, QStringLiteral("6.1.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 16, QStringLiteral("6.2.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 16, QStringLiteral("6.3.x"));
    addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 16, QStringLiteral("6.4.x"));

    addCamera(TARVIK_CAMERA_DUROMA, QStringLiteral("DUROMA"), QStringLiteral("duroma"));
    // Version 16 is listed by both families, so familyOf cannot settle a family from that version
    // alone.
    addCameraVersion(TARVIK_CAMERA_DUROMA, 16, QStringLiteral("6.1.x"));
    addCameraVersion(TARVIK_CAMERA_DUROMA, 16, QStringLiteral("6.2.x"));
    addCameraVersion(TARVIK_CAMERA_DUROMA, 16, QStringLiteral("6.3.x"));
    addCameraVersion(TARVIK_CAMERA_DUROMA, 16, QStringLiteral("6.4.x"));
}

void CameraCatalogue::addCamera(tarvik_camera_t type, const QString &displayName, const QString &directoryName)
{
    // Each family is added once; a second call would leak the first camera.
    if (m_cameras.count(type))
        return;
    auto *camera = new Camera;
    camera->setCameraType(type);
    camera->setDisplayName(displayName);
    camera->setDirectoryName(directoryName);
    m_cameras[type] = camera;
}

void CameraCatalogue::addCameraVersion(tarvik_camera_t type, int presetVersion, const QString &versionText)
{
    auto it = m_cameras.find(type);
    // A version for a family not yet added is logged and dropped.
    if (it == m_cameras.end()) {
        Logger::logError(noCamerasMessage(type),
            QStringLiteral("CameraCatalogue::addCameraVersion(tarvik_camera_t, int, const QString&)"));
        return;
    }
    it->second->addVersion(presetVersion, versionText);
}

const Camera *CameraCatalogue::camera(tarvik_camera_t type) const
{
    auto it = m_cameras.find(type);
    return it == m_cameras.end() ? nullptr : it->second;
}

QList<tarvik_camera_t> CameraCatalogue::camerasWithPresetVersion(int presetVersion) const
{
    QList<tarvik_camera_t> result;
    // std::map visits families in ascending enum order, which gives the order the header promises.
    for (const auto &entry : m_cameras)
        if (entry.second->supportsPresetVersion(presetVersion))
            result.append(entry.first);
    return result;
}

bool CameraCatalogue::presetVersionIsValid(tarvik_camera_t type, int presetVersion) const
{
    const Camera *found = camera(type);
    // An unknown family is logged and counts as having no valid version.
    if (!found) {
        Logger::logError(
            noCamerasMessage(type), QStringLiteral("CameraCatalogue::presetVersionIsValid(tarvik_camera_t, int)"));
        return false;
    }
    return found->supportsPresetVersion(presetVersion);
}

tarvik_camera_t CameraCatalogue::tarvikCameraType(const char *text) const
{
    // A null text finds no family; any other text must match a stored text byte for byte.
    if (!text)
        return TARVIK_CAMERA_INVALID;
    for (const auto &[type, typeText] : cameraTypeTexts)
        if (std::strcmp(text, typeText) == 0)
            return type;
    return TARVIK_CAMERA_INVALID;
}

QString CameraCatalogue::tarvikCameraString(tarvik_camera_t type) const
{
    for (const auto &[tableType, typeText] : cameraTypeTexts)
        if (tableType == type)
            return QString::fromLatin1(typeText);
    // An empty string for a family missing from the table.
    return QString();
}

QString CameraCatalogue::getCameraVersionString(tarvik_camera_t type, int presetVersion) const
{
    QString result;
    const Camera *found = camera(type);
    if (!found) {
        Logger::logError(
            noCamerasMessage(type), QStringLiteral("CameraCatalogue::getCameraVersionString(tarvik_camera_t, int)"));
        return result;
    }
    // Joins every firmware text of the preset version in order of addition; the result is empty
    // when none matches, which is not logged.
    for (unsigned i = 0; i < found->supportedVersionCount(); ++i) {
        const Camera::Version version = found->version(i);
        if (version.first != presetVersion)
            continue;
        if (result.isEmpty())
            result = found->displayName() + QLatin1Char(' ') + version.second;
        else
            result += QStringLiteral(", ") + version.second;
    }
    return result;
}

Database *CameraCatalogue::createFactory(tarvik_camera_t type, int presetVersion) const
{
    // Release builds load the compiled-in scripts; other builds load the prepared files.
    return createFactory(type, presetVersion,
        BuildInfo::isReleaseBuild() ? FactorySource::CompiledScripts : FactorySource::PreparedFiles);
}

Database *CameraCatalogue::createFactory(tarvik_camera_t type, int presetVersion, FactorySource source) const
{
    if (source == FactorySource::CompiledScripts)
        return createFactoryFromScript(type, presetVersion);
    return createFactoryFromFile(type, presetVersion);
}

Database *CameraCatalogue::createFactoryFromScript(tarvik_camera_t type, int presetVersion) const
{
    const QString function = QStringLiteral("CameraCatalogue::createFactory(tarvik_camera_t, int)");
    // A Database is returned on every path, even when opening or loading fails; the caller must
    // test isOpen().
    auto *factory = new Database(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    if (!factory->isOpen()) {
        Logger::logError(QStringLiteral("Unable to open in-memory factory database."), function);
        return factory;
    }

    QString directory;
    if (type == TARVIK_CAMERA_TANO_BRISOLA)
        directory = QStringLiteral("tano-databases");
    else if (type == TARVIK_CAMERA_DUROMA)
        directory = QStringLiteral("duroma-databases");
    else
        Logger::logError(QStringLiteral("Unable to create factory. Invalid camera type specified."), function);

    // The scripts live in the static data library; this reference is what links
    // them into every program that reads them.
    Q_INIT_RESOURCE(factory);
    // Duroma and version 16 give ":/duroma-databases/factory16".
    const QString resourceName = QStringLiteral(":/%1/factory%2").arg(directory).arg(presetVersion);
    QFile script(resourceName);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The database is closed before it is returned when the script cannot be read.
        factory->close();
        Logger::logError(QStringLiteral("Unable to open database file \"%1\"").arg(resourceName), function);
        return factory;
    }

    // One statement per line; a failing line is logged by the database and the rest still loads.
    QTextStream stream(&script);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // Blank lines are skipped instead of being sent as empty statements.
        if (!line.trimmed().isEmpty())
            factory->executeQuery(line);
    }
    script.close();
    return factory;
}

Database *CameraCatalogue::createFactoryFromFile(tarvik_camera_t type, int presetVersion) const
{
    const QString function = QStringLiteral("CameraCatalogue::createFactory(tarvik_camera_t, int)");
    QString path;
    // For an unknown family the path stays empty, but a Database is still built and returned.
    if (const Camera *found = camera(type))
        path = found->factoryPath(presetVersion);
    else
        Logger::logError(noCamerasMessage(type), function);

    // Opened read-only, so checks and lookups cannot change the prepared files.
    auto *factory = new Database(path, true, Database::OpenMode::ReadOnly);
    if (!factory->isOpen())
        Logger::logError(QStringLiteral("Unable to open database \"%1\"").arg(path), function);
    return factory;
}
