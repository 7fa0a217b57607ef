#pragma once

#include "net/Answer.h"

class UIManager;
namespace ui {
class Node;
}

// How a lobby screen answers a failed or unreadable request: the server's
// message, or "Something went wrong.", only while the screen is still shown
// (a late answer is not put in front of another screen); and, when asked,
// the loader hidden whatever came back.
net::AnswerFallbacks MessagesWhileShown(ui::Node *screen, UIManager &shell, bool hideLoader);
