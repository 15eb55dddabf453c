#pragma once

#include <QString>

class Database;

// One key mapping: the value of a KEY_MAPPING_ or GR_FOCUS_ENABLED row as a preset
// stores it, and the parts the panels show. Stored forms: an action id ("6"), an id
// with a text such as a file name ("65:Look_01"), and a dialog, by id ("15:4098")
// or, in data sets without dialog ids, by name ("15:System Settings"). The factory
// data of the preset's family and version names the actions and dialogs.
class MappingValue {
public:
    enum class Form {
        Empty, // no text at all
        Action, // an action the factory lists, without text
        ActionText, // an action the factory lists, with a text after the colon
        Dialog, // "Show Dialog" with a dialog
        UnknownAction, // an id the factory does not list (a newer firmware's, say)
    };

    // Takes a stored value apart. A dialog id the factory lacks is kept as the name.
    static MappingValue fromStored(const QString &stored, Database *factory);
    // The panels' action text ("6", "65:Look_01", "15:System Settings") in the form the
    // data set stores. Not valid when it names a dialog the data set does not list.
    static MappingValue fromAction(const QString &action, Database *factory);

    bool isValid() const { return m_valid; }
    Form form() const { return m_form; }
    // The text to store, exactly as it was read for fromStored().
    QString stored() const { return m_stored; }
    QString actionId() const { return m_actionId; }
    // The factory's name of the action, decoded; empty when it lists none.
    QString actionName() const { return m_actionName; }
    // The text after the colon of an action other than "Show Dialog".
    QString additionalText() const { return m_additionalText; }
    QString dialogName() const { return m_dialogName; }
    // How a reader knows it: "Take Still", "Apply Look Look_01", "Show Dialog:
    // System Settings"; empty for an unknown action or an empty value.
    QString description() const;

    // The actions that name a file on the camera (a look, a preset, a script).
    static bool takesFileName(const QString &actionName);
    // The first character that a file name on the camera cannot hold (anything
    // outside printable ASCII, and < > : " / \ | ? *); null when none.
    static QChar unusableFileNameCharacter(const QString &name);

private:
    // Splits at the first colon and names the action.
    static MappingValue split(const QString &text, Database *factory);

    Form m_form = Form::Empty;
    bool m_valid = true;
    QString m_stored;
    QString m_actionId;
    QString m_actionName;
    QString m_additionalText;
    QString m_dialogName;
};
