/*
 * Creates the loader node together with its message text child.
 */
#include "Loader.h"

Loader::Loader(ui::Node *parent)
    : ui::Node(QStringLiteral("loader"), parent, false),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this))
{
}
