#pragma once

#include "common/app/QtUtil.h"
#include "ovelin/fdl/FramingExchange.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/GuideParameters.h"

#include <QList>
#include <QMap>
#include <QWidget>

class CanvasContainer;
class CanvasStyle;
class CustomComboBox;
class Database;
class FormatCatalogue;
class Guide;
class QGridLayout;
class QImage;
class QLabel;
class QTabWidget;

// The guide editor's panel: the preview, the sensor and format choice, the three
// guide tabs and the centre, grid and shading settings. Keeps the preview in step
// with every control and reports every stored setting as changeMade(name, value).
class Ovelin : public QWidget {
    Q_OBJECT

public:
    explicit Ovelin(QWidget *parent = nullptr);
    ~Ovelin() override;

    // Shows a preset: its settings loaded, applied and the preview drawn, with
    // nothing reported as a change.
    void presentPreset(Database *preset, Database *defaultTemplate);
    // Shows a preset's settings again, with nothing reported as a change; missing
    // rows as in loadParameters.
    void showPreset(Database *preset, Database *defaultTemplate);
    // The same for a document's values (every setting, pending or stored).
    void showValues(const QMap<QString, QString> &values);
    // Reads every setting from the preset; a missing row is taken from the default
    // template, when given, and inserted into the preset.
    void loadParameters(Database *preset, Database *defaultTemplate);
    void loadParameters(const GuideParameters::Lookup &lookUp);
    // The panel, the format box, the setting boxes and the guides; not the sensor box.
    void setAllSignalsBlocked(bool blocked);
    // Effective on the first call only.
    void connectSignals();
    // Applies every control's value to the model and the preview.
    void refreshAll();
    void clearModifiedMarks();
    // Marks exactly the guide tabs that some of the named settings belong to.
    void markModified(const QStringList &names);
    // A setting as the user knows it, for example "Frame Guide scale".
    QString settingDescription(const QString &name) const;
    void reapplyAbsoluteModes();
    void setCanvasImage(const QString &path);
    void resetCanvasImage();

    // Every format of every sensor, and the position of the one shown (-1 when none).
    QList<FramingExchange::Format> formats() const;
    int currentFormatIndex() const;
    // Shows a format of a sensor (display name or bare name, case ignored; empty
    // for the one last shown for the sensor); false when there is no such format.
    // Not a change of the preset.
    bool selectFormat(const QString &sensor, const QString &format);
    // The guides as shown, frame, action and title, in sensor pixels.
    QList<FramingExchange::GuideRect> guideRects() const;
    // A guide in absolute mode at `rect` (sensor pixels in the current format),
    // through the guide's own controls, so each value is a pending change.
    void applyAbsoluteGuide(int index, const TRect &rect);

    // The preview as the canvas paints it at `size`.
    QImage renderPreview(const QSize &size, Canvas::Background background);
    QSize canvasSize() const;
    // The format at full resolution: its height, and its width with the squeeze undone.
    QSize fullFormatSize() const;

    TRect currentFormatRect() const;
    float currentSqueeze() const;
    void rememberFormat(const QString &sensor, const QString &format);

    const QList<Guide *> &guides() const { return m_guides; }
    CanvasContainer *canvasContainer() const { return m_canvasContainer; }
    QTabWidget *tabWidget() const { return m_tabWidget; }
    CustomComboBox *sensorCombo() const { return m_sensorCombo; }
    CustomComboBox *formatCombo() const { return m_formatCombo; }
    // Centre relative, colour, opacity, then grid, then shading.
    const QList<CustomComboBox *> &settingCombos() const { return m_settingCombos; }
    CanvasStyle *centerStyle() const { return m_centerStyle; }
    CanvasStyle *gridStyle() const { return m_gridStyle; }
    CanvasStyle *shadingStyle() const { return m_shadingStyle; }

    QSize sizeHint() const override;

signals:
    void guideUpdated();
    void styleUpdated();
    void changeMade(const QString &name, const QString &value);

public slots:
    void updateGuides();
    void updateCanvas();
    void enableAbsoluteMode(bool enable, Guide *guide);
    void updateUserRatio(Guide *guide);
    void updateChanges(const QString &name, const QString &value);
    void updateSensor(const QString &sensor);
    void updateFormat(const QString &format);
    void updateCenterRelative(int centerRelativeComboIndex);
    void updateCenterColor(int centerColorComboIndex);
    void updateCenterOpacity(int centerOpacityComboIndex);
    void updateGridRelative(int gridRelativeComboIndex);
    void updateGridColor(int gridColorComboIndex);
    void updateGridOpacity(int gridOpacityComboIndex);
    void updateShadingRelative(int shadingRelativeComboIndex);
    void updateShadingColor(int shadingColorComboIndex);
    void updateShadingOpacity(int shadingOpacityComboIndex);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showValues(const GuideParameters::Lookup &lookUp);
    void applyFonts();
    void buildLayout();
    TRect canvasRect() const;
    // Area and point of the centre mark for the centre's "Relative To" choice.
    void updateCenterPoint();
    // Guide rectangles and the three records for a canvas of the given rectangle.
    void placeGuides(const TRect &canvas);
    void placeRelative(CanvasStyle *style, CustomComboBox *combo, const TRect &canvas);
    void updateRelative(CanvasStyle *style, CustomComboBox *combo);
    void updateColor(CanvasStyle *style, CustomComboBox *combo, int index);
    void updateOpacity(CanvasStyle *style, CustomComboBox *combo);

    bool m_connected = false;
    QList<Guide *> m_guides;
    FormatCatalogue *m_formats;
    CanvasContainer *m_canvasContainer;
    CanvasStyle *m_centerStyle;
    CanvasStyle *m_gridStyle;
    CanvasStyle *m_shadingStyle;
    QLabel *m_formatLabel;
    CustomComboBox *m_formatCombo;
    QLabel *m_sensorLabel;
    CustomComboBox *m_sensorCombo;
    QLabel *m_titleLabel;
    QLabel *m_centerLabel;
    QLabel *m_gridLabel;
    QLabel *m_shadingLabel;
    QLabel *m_relativeHeadLabel;
    QLabel *m_colorHeadLabel;
    QLabel *m_opacityHeadLabel;
    CustomComboBox *m_centerRelativeCombo;
    CustomComboBox *m_centerColorCombo;
    CustomComboBox *m_centerOpacityCombo;
    CustomComboBox *m_gridRelativeCombo;
    CustomComboBox *m_gridColorCombo;
    CustomComboBox *m_gridOpacityCombo;
    CustomComboBox *m_shadingRelativeCombo;
    CustomComboBox *m_shadingColorCombo;
    CustomComboBox *m_shadingOpacityCombo;
    QList<CustomComboBox *> m_settingCombos;
    QTabWidget *m_tabWidget;
    QGridLayout *m_layout;
};
