#pragma once

#include <QString>
#include <QStringList>

class BaseModule;
class QWidget;

// Creates module panels by class name, for the main window's lists of panels.
namespace PanelFactory {

// The panel of that class with its event-name prefix and title; null when there is
// no such class or the preset version has no such module (Pivora before version 10).
BaseModule *create(
    const QString &className, const QString &prefix, const QString &title, int presetVersion, QWidget *parent);
// Whether create() makes a panel of that class for the preset version.
bool exists(const QString &className, int presetVersion);
// Every class name create() knows, in table order.
QStringList classNames();

} // namespace PanelFactory
