#include "ui/NodeDump.h"

#include "ui/Node.h"

namespace ui {

nlohmann::ordered_json DumpNode(const Node *node)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (!node)
        return out;
    node->dumpState(out);
    if (!node->childNodes().empty()) {
        auto kids = nlohmann::ordered_json::array();
        for (const Node *c : node->childNodes())
            kids.push_back(DumpNode(c));
        out["children"] = std::move(kids);
    }
    return out;
}

QByteArray DumpNodeText(const Node *node)
{
    // Invalid UTF-8 cannot come from QString, but never throw out of a dump.
    const std::string text = DumpNode(node).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text + '\n');
}

} // namespace ui
