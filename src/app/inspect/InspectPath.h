#pragma once

#include <QString>

namespace ui {
class Node;
}

namespace inspect {

// A node's path: the names from the root down, joined by '/'. A name that
// several siblings share carries the node's index among those siblings
// ("main/safeArea/LobbyScreeen/content/TableData[3]/GameButton"), so the path
// stays the same while unrelated siblings come and go. Characters that would
// break a path ('/', '[', ']', '%') are written as %XX.
QString PathOf(const ui::Node *node);
// The node's own segment of its path.
QString SegmentOf(const ui::Node *node);

struct Resolved {
    ui::Node *node = nullptr;
    QString error; // why nothing was found; empty when node is set
};

// Finds the node a path names. A path that starts with the root's name is
// read from the root; any other path starts at the first node (in tree order)
// that matches its first segment, so "LoginScreen/btnLogin" is enough where
// the name is unique. A name without an index is its first sibling of that
// name. Hidden nodes are found like shown ones.
Resolved ResolvePath(ui::Node *root, const QString &path);

} // namespace inspect
