#pragma once

#include "Canvas.h"
#include "ExpandedFolders.h"
#include "FolderItem.h"
#include "Label.h"
#include "Listbox.h"
#include "ScrollBar.h"
#include "UniucodeCompare.h"
#include "Window.h"

#include <cstdint>
#include <memory>
#include <vector>

class Graphics;

// The palette: a small window floating above every application, with the list of the host's
// scripts, its own scroll bar, and a tab bar carrying a label and the settings button.
// Its methods live in one file per concern (Window1_*.cpp).
class Window1 : public Window {
public:
    // The one palette, made on first use.
    static Window1& Instance();

    Listbox& ListBox1() const { return ControlAs<Listbox>(QStringLiteral("ListBox1")); }
    ScrollBar& ScrollBar1() const { return ControlAs<ScrollBar>(QStringLiteral("ScrollBar1")); }
    Canvas& Canvas2() const { return ControlAs<Canvas>(QStringLiteral("Canvas2")); }
    Canvas& Canvas1() const { return ControlAs<Canvas>(QStringLiteral("Canvas1")); }
    Label& StaticText1() const { return ControlAs<Label>(QStringLiteral("StaticText1")); }

    // Listing (Window1_Listing.cpp).
    void ListBox1_CollapseRow(Listbox& lb, int row);
    void ListBox1_ExpandRow(Listbox& lb, int row);
    bool ListBox1_CompareRows(Listbox& lb, int row1, int row2, int column, int& result);
    // The refresh: tab pictures, the list, the sort.
    void Update();

    // Double-click (Window1_DoubleClick.cpp).
    void ListBox1_DoubleClick(Listbox& lb);

    // Painting (Window1_Painting.cpp).
    bool ListBox1_CellTextPaint(Listbox& lb, Graphics& g, int row, int column, int x, int y);
    bool ListBox1_CellBackgroundPaint(Listbox& lb, Graphics& g, int row, int column);
    bool ListBox1_KeyDown(Listbox& lb, const QString& key);

    // Menus (Window1_Menus.cpp).
    bool ListBox1_CellClick(Listbox& lb, int row, int column, int x, int y);
    bool Canvas1_MouseDown(Canvas& canvas, int x, int y);

    // The window's own behaviour (Window1_Geometry.cpp).
    void ScrollBar1_Open(ScrollBar& bar);
    void ScrollBar1_ValueChanged(ScrollBar& bar);
    void Canvas2_DoubleClick(Canvas& canvas, int x, int y);
    void Event_Moved() override;
    void Event_Resizing() override;
    void Event_Resized() override;
    void Event_Close() override;
    void Event_Open() override;

    // The path of each folder row expanded since it was last collapsed, once.
    const std::vector<QString>& ExpandedPaths() const { return ExpandItem.Paths(); }
    // The height before the last shade in this run; 0 until the first shade.
    std::int32_t ShadeRestoreHeight() const { return WindowHeight; }

protected:
    void Layout() override;
    void CreateControls() override;
    void CreateControls0();

    ExpandedFolders ExpandItem;
    std::int32_t WindowHeight = 0;

private:
    // The keys of the shown names while ListSort sorts, by row.
    std::unique_ptr<UniucodeCompare::SortKeyTable> sortKeys_;

    void SetScrollMax(ScrollBar& bar, Listbox& list);
    void ApplySettingsButtonRule();
    // The stored geometry is large enough to use and shows on some screen.
    bool StoredGeometryShows() const;

    void ListupScripts();
    void OpenFolder(Listbox& lb, int row);
    void ListSort();
    void ReexpandRow(Listbox& lb, int row, const FolderItem& item);

    void doJavascript(const FolderItem& f);
    void doAppleScript(const FolderItem& f);

    void SetTabPicture();
    void RunPopup();
};
