#pragma once

class CustomLineEdit;
class Ovelin;
class QString;
class QTemporaryDir;

// What the guide benchmarks share: the real panel showing an 8K user picture.
namespace GuidePanelFixture {

// Types into a field and presses Return, as the user does.
void enter(CustomLineEdit *edit, const QString &text);

// Writes the picture and a guide preset into the folder, loads the preset into the
// panel as the main window does for a new document and shows it, sized so that the
// canvas of the 4K format is 1280 pixels wide. Every report of the panel counts into
// reported, which must outlive the panel. False when the fixtures cannot be written.
bool show(Ovelin &panel, const QTemporaryDir &dir, int &reported);

} // namespace GuidePanelFixture
