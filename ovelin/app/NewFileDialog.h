#pragma once

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>

class CustomComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QStandardItemModel;

// File > New of the guide editor: firmware version and template. It also decides
// which preset versions the editor accepts. The template lists are read once, at
// construction, from one directory per version under "./templates". Ok only emits
// dialogAccepted(); the main window closes the dialog once the template opened.
class NewFileDialog : public QDialog {
    Q_OBJECT

public:
    explicit NewFileDialog(QWidget *parent = nullptr);

    // Shows the dialog, or accepts at once when there is nothing to choose.
    void showOrAccept();
    bool presetVersionIsValid(int version) const;
    // The preset versions the guide editor reads, without a dialog.
    static bool isKnownPresetVersion(int version);
    // The current firmware text; *presetVersion, when given, receives its preset version.
    QString currentFirmwareVersion(int *presetVersion) const;
    QString currentTemplate() const;
    bool hasChoice() const { return m_hasChoice; }

    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    QLabel *templateLabel() const { return m_templateLabel; }
    CustomComboBox *versionCombo() const { return m_versionCombo; }
    CustomComboBox *templateCombo() const { return m_templateCombo; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

signals:
    void dialogAccepted();

public slots:
    void updateTemplateList(const QString &version);

private:
    // True when the last version directory entered held more than one template.
    bool scanTemplates();

    bool m_hasChoice = false;
    QLabel *m_descriptionLabel;
    QLabel *m_versionLabel;
    QLabel *m_templateLabel;
    CustomComboBox *m_versionCombo;
    CustomComboBox *m_templateCombo;
    QDialogButtonBox *m_buttonBox;
    QGridLayout *m_layout;
    QList<int> m_validVersions;
    // Children of the dialog.
    QMap<QString, QStandardItemModel *> m_templateModels;
};
