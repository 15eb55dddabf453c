#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QRadioButton;

// The choices of File > Export Preview Image: the size of the picture and what lies
// under the guides (the background picture, black, or nothing for an overlay). The
// choices stay for the next export.
class PreviewExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreviewExportDialog(QWidget *parent = nullptr);

    // The two sizes offered, shown in the choices' texts.
    void setSizes(const QSize &canvasSize, const QSize &fullSize);
    bool fullSizeChosen() const;
    bool backgroundChosen() const;
    // Only the guides, on a fully transparent background.
    bool transparentChosen() const;

    QRadioButton *canvasSizeButton() const { return m_canvasSize; }
    QRadioButton *fullSizeButton() const { return m_fullSize; }
    QRadioButton *backgroundButton() const { return m_background; }
    QRadioButton *blackButton() const { return m_black; }
    QCheckBox *transparentCheckBox() const { return m_transparent; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QRadioButton *m_canvasSize;
    QRadioButton *m_fullSize;
    QRadioButton *m_background;
    QRadioButton *m_black;
    QCheckBox *m_transparent;
    QDialogButtonBox *m_buttonBox;
};
