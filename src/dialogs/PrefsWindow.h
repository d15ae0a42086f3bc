#pragma once

#include "CheckBox.h"
#include "Listbox.h"
#include "PushButton.h"
#include "Separator.h"
#include "Window.h"

// The preferences dialog: quitting together with the host, tree or flat list, file icons and
// file-name extensions. Its boxes are loaded when it opens; OK stores them, Cancel drops them,
// and both bring the host back to the front, whose arrival refreshes the palette.
class PrefsWindow : public Window {
public:
    // The list whose tree mode the dialog shows and sets: the palette's, given by its opener.
    explicit PrefsWindow(Listbox& list) : list_(list) {}

    // The open dialog, or a new one for the list.
    static PrefsWindow& Instance(Listbox& list);

    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    CheckBox& CheckBox1() const { return ControlAs<CheckBox>(QStringLiteral("CheckBox1")); }
    PushButton& PushButton1() const { return ControlAs<PushButton>(QStringLiteral("PushButton1")); }
    PushButton& PushButton2() const { return ControlAs<PushButton>(QStringLiteral("PushButton2")); }
    Separator& Separator2() const { return ControlAs<Separator>(QStringLiteral("Separator2")); }
    CheckBox& CheckBox2() const { return ControlAs<CheckBox>(QStringLiteral("CheckBox2")); }
    CheckBox& CheckBox3() const { return ControlAs<CheckBox>(QStringLiteral("CheckBox3")); }
    CheckBox& CheckBox4() const { return ControlAs<CheckBox>(QStringLiteral("CheckBox4")); }

    // OK.
    void PushButton1_Action();
    // Cancel.
    void PushButton2_Action();
    void Event_Open() override;

private:
    Listbox& list_;
};
