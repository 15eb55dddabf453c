/*
 * Each prompt method first appends an Asked record, so asked keeps every question in call order
 * even when no answer is queued, and then takes the front of its own queue. Open and save dialogs
 * share the fileNames queue, so names for both must be queued in the order the flow asks for them.
 * An empty queue goes through unanswered(), which records the question and fails the test but
 * still returns a cancelling value.
 */
#include "tests/support/ScriptedPrompts.h"

#include <QtTest>

int ScriptedPrompts::message(const Message &message)
{
    asked.append({QStringLiteral("message"), message.title, message.text, QString(), int(message.buttons), QString(),
        message.informativeText});
    if (buttons.isEmpty()) {
        unanswered(QStringLiteral("message: %1").arg(message.text));
        return QMessageBox::Cancel;
    }
    return buttons.takeFirst();
}

Prompts::StartChoice ScriptedPrompts::start(const QString &title, const QString &text)
{
    asked.append({QStringLiteral("start"), title, text, QString(), 0, QString()});
    if (starts.isEmpty()) {
        unanswered(QStringLiteral("start: %1").arg(text));
        return StartCancel;
    }
    return starts.takeFirst();
}

QString ScriptedPrompts::openFileName(const QString &caption, const QString &directory, const QString &filter)
{
    asked.append({QStringLiteral("open"), caption, directory, filter, 0, QString()});
    if (fileNames.isEmpty()) {
        unanswered(QStringLiteral("open dialog"));
        return QString();
    }
    return fileNames.takeFirst();
}

QString ScriptedPrompts::saveFileName(
    const QString &caption, const QString &directory, const QString &filter, const QString &fileName)
{
    asked.append({QStringLiteral("save"), caption, directory, filter, 0, fileName});
    if (fileNames.isEmpty()) {
        unanswered(QStringLiteral("save dialog"));
        return QString();
    }
    return fileNames.takeFirst();
}

QStringList ScriptedPrompts::kinds() const
{
    QStringList result;
    // Gives the whole sequence of question kinds, such as start, open, message, so a test can
    // compare a flow in one check.
    for (const Asked &a : asked)
        result << a.kind;
    return result;
}

QStringList ScriptedPrompts::texts(const QString &kind) const
{
    QStringList result;
    for (const Asked &a : asked)
        if (a.kind == kind)
            result << a.text;
    return result;
}

void ScriptedPrompts::unanswered(const QString &question)
{
    unexpected << question;
    // qFail marks the running test function failed without leaving it, so control comes back here
    // and the caller still answers with Cancel or an empty name.
    QTest::qFail(qPrintable(QStringLiteral("unexpected question: %1").arg(question)), __FILE__, __LINE__);
}
