/*
 * Holds one camera family's preset versions, each with the firmware text that writes it, and
 * builds the paths of its factory database and templates relative to the program. Versions keep
 * their order of addition, and one preset version may appear several times with different texts.
 */
#include "tarvik/app/Camera.h"

#include "common/app/Logger.h"

void Camera::addVersion(int presetVersion, const QString &versionText)
{
    m_versions.append(Version(presetVersion, versionText));
}

Camera::Version Camera::version(unsigned index) const
{
    // An index past the end gives version 0 with empty text instead of failing.
    if (index >= supportedVersionCount())
        return Version(0, QString());
    return m_versions.at(int(index));
}

bool Camera::supportsPresetVersion(int presetVersion) const
{
    for (const Version &version : m_versions)
        if (version.first == presetVersion)
            return true;
    return false;
}

QString Camera::factoryPath(int presetVersion) const
{
    // Directory "duroma" and version 16 give "../Resources/databases/duroma/factory16.db".
    return QStringLiteral("../Resources/databases/")
        + QStringLiteral("%1/factory%2.db").arg(m_directoryName).arg(presetVersion);
}

QString Camera::templateDirectory(const QString &versionText) const
{
    return QStringLiteral("../Resources/templates/") + m_directoryName + QLatin1Char('/') + versionText;
}

tarvik_camera_t cameraTypeFromItemData(const QVariant &data, int index, const QString &function)
{
    bool ok = false;
    const int type = data.toInt(&ok);
    // Unreadable item data is logged and falls back to the Tano/Brisola family.
    if (!data.isValid() || !ok) {
        Logger::logError(QStringLiteral("Camera type data is invalid at index %1").arg(index), function);
        return TARVIK_CAMERA_TANO_BRISOLA;
    }
    return tarvik_camera_t(type);
}
