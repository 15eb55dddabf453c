/*
 * Reads a line-based table of sensors and their recording formats into two things: a model with
 * one row per sensor line, and a map from sensor name to a SensorFormats that this catalogue owns.
 * load clears everything, then hands each trimmed, non-empty line to parseLine. A line starting
 * with '*' opens a sensor and makes it current, and the plain lines after it add formats to that
 * sensor. A '^' marks the default sensor, or a format the sensor remembers as chosen. The static
 * helpers read a format box's current row back through the SensorFormats data roles.
 */
#include "ovelin/guide/FormatCatalogue.h"

#include "common/app/Logger.h"
#include "ovelin/guide/SensorFormats.h"

#include <QComboBox>
#include <QFile>
#include <QRect>
#include <QStandardItemModel>
#include <QTextStream>

const char *const FormatCatalogue::resourcePath = ":/misc/formats";

FormatCatalogue::FormatCatalogue()
    : m_sensorModel(new QStandardItemModel)
{
}

FormatCatalogue::~FormatCatalogue()
{
    // Clearing first deletes the SensorFormats objects the map owns.
    clear();
    delete m_sensorModel;
}

void FormatCatalogue::clear()
{
    // Each map value was created with new in parseLine and belongs to the catalogue.
    for (auto &entry : m_sensorFormats)
        delete entry.second;
    m_sensorFormats.clear();
    m_sensorModel->clear();
    m_defaultSensorRow = 0;
}

void FormatCatalogue::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // A failed open still clears, so nothing of an earlier table is left.
        clear();
        Logger::logError(QStringLiteral("Unable to open formats file."), QString());
        return;
    }
    load(&file);
}

void FormatCatalogue::load(QIODevice *device)
{
    clear();
    QString currentSensor;
    QString defaultSensor;
    QTextStream stream(device);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (!line.isEmpty())
            parseLine(line, currentSensor, defaultSensor);
    }
    m_defaultSensorRow = 0;
    // Picks the first row whose text equals the name marked with '^'. With no such row, or no
    // marked sensor, row 0 is the default.
    for (int row = 0; row < m_sensorModel->rowCount(); ++row) {
        if (m_sensorModel->item(row)->text() == defaultSensor) {
            m_defaultSensorRow = row;
            break;
        }
    }
}

// One record: [*][^]name>x,y,w,h|squeeze, where a backslash in the name makes the
// next character literal.
void FormatCatalogue::parseLine(const QString &line, QString &currentSensor, QString &defaultSensor)
{
    QString name;
    QString number;
    int x = -1, y = -1, w = -1, h = -1;
    bool inName = true;
    bool inSqueeze = false;
    bool escape = false;
    bool sensor = false;
    bool isDefault = false;

    // For example, "*^Wide\>Cam>0,0,4448,3096|1.3" traced through here: '*' marks a sensor and '^'
    // the default. The name is "Wide>Cam", since the backslash protects the '>'. Then x=0, y=0 and
    // w=4448; '|' sets h=3096, and squeeze "1.3" gives 4/3.
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (i == 0 && c == QLatin1Char('*')) {
            sensor = true;
        } else if (c == QLatin1Char('^') && (i == 0 || (i == 1 && sensor))) {
            isDefault = true;
        } else if (inName) {
            if (c == QLatin1Char('\\') && !escape) {
                escape = true;
            } else if (c == QLatin1Char('>') && !escape) {
                if (sensor) {
                    if (isDefault)
                        defaultSensor = name;
                    // A sensor name seen again gets a fresh, empty set of formats and its old set
                    // is deleted. A second row for it is still appended to the model below.
                    auto found = m_sensorFormats.find(name);
                    if (found != m_sensorFormats.end()) {
                        delete found->second;
                        found->second = new SensorFormats;
                    } else {
                        m_sensorFormats.emplace(name, new SensorFormats);
                    }
                    currentSensor = name;
                }
                inName = false;
            } else {
                name.append(c);
                escape = false;
            }
        } else if (inSqueeze) {
            // After '|', every remaining character, commas included, belongs to the squeeze text.
            number.append(c);
        } else if (c == QLatin1Char(',')) {
            // Commas fill x, then y, then w. A comma after those three keeps no number, and h
            // comes from '|' or from the end of the line.
            int *slot = x == -1 ? &x : y == -1 ? &y : w == -1 ? &w : nullptr;
            if (slot)
                *slot = number.toInt();
            number.clear();
        } else if (c == QLatin1Char('|')) {
            h = number.toInt();
            number.clear();
            inSqueeze = true;
        } else {
            number.append(c);
        }
    }

    float squeeze = 1.0f;
    // With no '|', the last number is the height and the squeeze stays 1. Fields the line never
    // reached stay -1.
    if (h == -1)
        h = number.toInt();
    else
        squeeze = squeezeFromText(number);

    if (sensor) {
        // Sensor rows carry their own rectangle and squeeze under the same roles as format rows.
        auto *item = new QStandardItem(name);
        item->setData(QRect(x, y, w, h), SensorFormats::RectRole);
        item->setData(QVariant::fromValue(squeeze), SensorFormats::SqueezeRole);
        m_sensorModel->appendRow(item);
        return;
    }

    // Before any sensor line, currentSensor is empty. Unless a sensor had an empty name, no set is
    // found and the format is skipped.
    SensorFormats *formats = this->formats(currentSensor);
    if (!formats) {
        Logger::logError(
            QStringLiteral("The format [%1] comes before any sensor. It was skipped.").arg(name), QString());
        return;
    }
    // For example, "UHD>0,0,3840,2160" becomes "UHD (3840 x 2160)". A '^' on the line remembers
    // this display name, not the bare name.
    const QString displayName = QStringLiteral("%1 (%2 x %3)").arg(name, QString::number(w), QString::number(h));
    formats->addFormat(displayName, x, y, w, h, squeeze);
    if (isDefault)
        rememberFormat(currentSensor, displayName);
}

SensorFormats *FormatCatalogue::formats(const QString &sensor) const
{
    const auto found = m_sensorFormats.find(sensor);
    return found == m_sensorFormats.end() ? nullptr : found->second;
}

bool FormatCatalogue::rememberFormat(const QString &sensor, const QString &format)
{
    SensorFormats *formats = this->formats(sensor);
    if (!formats) {
        Logger::logError(QStringLiteral("%1. There is no set of formats that correspond to the sensor [%2]. "
                                        "No changes were made.")
                             .arg(QStringLiteral("map::at"), sensor),
            QString());
        return false;
    }
    // The format is stored as the set's chosen format by display name.
    formats->setSelectedFormat(format);
    return true;
}

TRect FormatCatalogue::currentFormatRect(const QComboBox *formatBox)
{
    return QtUtil::tRectFromQRect(formatBox->currentData(SensorFormats::RectRole).toRect());
}

float FormatCatalogue::currentSqueeze(const QComboBox *formatBox)
{
    // No format chosen yet: preview unsqueezed rather than divide by zero.
    const QVariant squeeze = formatBox->currentData(SensorFormats::SqueezeRole);
    // An empty box, or one without a current row, has no squeeze data.
    return squeeze.isValid() ? squeeze.toFloat() : 1.0f;
}

float FormatCatalogue::squeezeFromText(const QString &text)
{
    // Only exact texts are recognised. "1.30" or "1.33" preview unsqueezed at 1.
    if (text == QLatin1String("1.3"))
        return 4.0f / 3.0f;
    if (text == QLatin1String("2"))
        return 2.0f;
    return 1.0f;
}
