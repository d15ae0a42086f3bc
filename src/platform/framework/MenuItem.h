#pragma once

#include "Variant.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A menu entry and, for a root item, the entries beneath it. An entry whose text is "-" is a
// separator.
class MenuItem {
public:
    MenuItem() = default;
    explicit MenuItem(QString text) : text_(std::move(text)) {}
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& Text() const { return text_; }
    const Variant& Tag() const { return tag_; }
    void SetTag(Variant tag) { tag_ = std::move(tag); }
    bool IsSeparator() const { return text_ == u"-"; }

    void Append(std::unique_ptr<MenuItem> child) { children_.push_back(std::move(child)); }
    int Count() const { return static_cast<int>(children_.size()); }
    // Entry 0 to Count() - 1, or null.
    MenuItem* Item(int index) const;

    // Shows the entries as a pop-up menu at the mouse pointer and waits until the user chooses
    // or dismisses it: the chosen entry, or null.
    MenuItem* PopUp();
    // The same, with the menu's corner at that point of the screen.
    MenuItem* PopUp(int x, int y);

private:
    MenuItem* ShowAt(std::optional<QPoint> at);

    QString text_;
    Variant tag_;
    std::vector<std::unique_ptr<MenuItem>> children_;
};
