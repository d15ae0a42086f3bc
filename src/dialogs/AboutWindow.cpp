/*
 * Builds a small fixed-size window from hard-coded bounds and fills in two parts of it at run
 * time: the version text and the icon. The version label starts with a placeholder that its Open
 * handler replaces, while Event_Open looks for the icon and then asks the canvas to repaint. The
 * canvas's Paint handler and Event_Open share the icon pointer, which stays null if no source for
 * it is found.
 */
#include "AboutWindow.h"

#include "Application.h"
#include "BundleLayout.h"
#include "Globals.h"
#include "Picture.h"
#include "ProcessMBS.h"

namespace {
const QString aboutFont = QStringLiteral("Lucida Grande");

// Each line fits the label's width at its size, so that none wraps.
const QString rightsNotice = QStringLiteral("© 2026 Larkmoor\r"
                                            "All rights reserved.\r"
                                            "larkmoor.example");
const QString thanks = QStringLiteral("thanks!\r"
                                      "to the first users,\r"
                                      "who sent us scripts\r"
                                      "and kind notes.");

// Returns the label it was given, so that a caller can go on to attach a handler, as the version
// label does. Multiline is set for every label because the notices break their lines with \r.
Label& AddLabel(Label& label, int size, bool bold, int left, int top, int width, int height, const QString& text)
{
    label.SetFont(aboutFont, size, bold);
    label.SetBounds(left, top, width, height);
    label.SetLocks(false, false, false, false);
    label.SetText(text);
    label.SetTextColor(Color::FromRGB(0x000000));
    label.SetMultiline(true);
    label.SetSelectable(false);
    return label;
}
} // namespace

AboutWindow& AboutWindow::Instance() { return Window::Implicit<AboutWindow>(); }

void AboutWindow::Layout()
{
    SetFrame(WindowFrame::Document);
    SetPlacement(WindowPlacement::MainScreen);
    SetWidth(260);
    SetHeight(194);
    SetMinWidth(64);
    SetMinHeight(64);
    SetMaxWidth(32000);
    SetMaxHeight(32000);
    SetTitle(QString());
    SetCloseButton(true);
    SetResizable(false);
    SetVisible(true);
}

void AboutWindow::CreateControls() { CreateControls0(); }

void AboutWindow::CreateControls0()
{
    // The accessors in the header find controls by these name strings and cast them to a type, so
    // a control's name and type must change in both places together.
    Canvas& iconCanvas = AddControl<Canvas>(QStringLiteral("Canvas1"), nullptr);
    iconCanvas.SetBounds(20, 12, 64, 64);
    iconCanvas.SetLocks(false, false, false, false);
    iconCanvas.Paint = [this](Canvas& canvas, Graphics& g) { Canvas1_Paint(canvas, g); };

    AddLabel(AddControl<Label>(QStringLiteral("StaticText1"), nullptr), 14, true, 96, 14, 130, 16,
             QStringLiteral("Quillet AI"));
    Label& version = AddLabel(AddControl<Label>(QStringLiteral("StaticText2"), nullptr), 11, false, 96, 37, 130, 16,
                              QStringLiteral("Version X.X.X"));
    // The cast holds because this handler is attached to a Label and to no other kind of control.
    version.Open = [this](Control& control) { StaticText2_Open(static_cast<Label&>(control)); };
    AddLabel(AddControl<Label>(QStringLiteral("StaticText3"), nullptr), 11, false, 96, 62, 135, 50, rightsNotice);
    // Four lines share 56 pixels, 14 each. The box starts 6 below the notice above it (62 + 50 =
    // 112) and ends at 174, which leaves 20 of the window's 194; another line needs a taller box
    // and window.
    AddLabel(AddControl<Label>(QStringLiteral("StaticText5"), nullptr), 11, false, 96, 118, 135, 56, thanks);
}

void AboutWindow::Canvas1_Paint(Canvas& canvas, Graphics& g)
{
    // A paint can come before Event_Open has found the icon, or after it found none; the canvas
    // then stays empty.
    if (icon)
        icon->DrawIcon(g, 0, 0, canvas.Width(), canvas.Height());
}

void AboutWindow::StaticText2_Open(Label& label)
{
    label.SetText(QStringLiteral("Version ") + CurrentApplication()->ShortVersion());
}

void AboutWindow::Event_Close() { Globals::SetFront(Globals::IllustratorCreator); }

void AboutWindow::Event_Open()
{
    if (const auto bundle = BundleLayout::BundleOf(CurrentApplication()->ExecutableFile()))
        icon = std::make_unique<IconMBS>(*bundle);
    // Reached when the executable lies in no bundle: the icon then comes from the path of the
    // running process, and if that has no value either, icon remains null.
    if (!icon) {
        ProcessMBS process;
        (void)process.GetCurrentProcess();
        if (const auto executable = process.Path())
            icon = std::make_unique<IconMBS>(*executable);
    }
    // Needed because a paint made before this point had no icon to draw.
    Canvas1().Refresh(true);
}
