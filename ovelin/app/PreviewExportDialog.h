#pragma once

#include <QDialog>

class QDialogButtonBox;
class QRadioButton;

// The choices of File > Export Preview Image: the size of the picture and whether
// the background picture is in it. The choices stay for the next export.
class PreviewExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit PreviewExportDialog(QWidget *parent = nullptr);

    // The two sizes offered, shown in the choices' texts.
    void setSizes(const QSize &canvasSize, const QSize &fullSize);
    bool fullSizeChosen() const;
    bool backgroundChosen() const;

    QRadioButton *canvasSizeButton() const { return m_canvasSize; }
    QRadioButton *fullSizeButton() const { return m_fullSize; }
    QRadioButton *backgroundButton() const { return m_background; }
    QRadioButton *blackButton() const { return m_black; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QRadioButton *m_canvasSize;
    QRadioButton *m_fullSize;
    QRadioButton *m_background;
    QRadioButton *m_black;
    QDialogButtonBox *m_buttonBox;
};
