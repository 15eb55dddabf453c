#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One parameter of a document at one moment: its pending change, if any, and the
// value it has either way (the pending one, else the one in the file).
struct ChangeState {
    struct Pending {
        QString value;
        QStringList owners; // the panels the change belongs to
    };
    std::optional<Pending> pending;
    QString effective;
};
