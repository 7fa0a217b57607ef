import QtQuick
import Holdem.Ui

// A lobby sub-screen drawn as a card over the list area; screens without
// content yet show only their frame.
NodeItem {
    id: root
    property string title: ""
    default property alias content: body.data

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: "#13241b"
        border.color: "#d4af37"
        border.width: 2
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: 24
    }
}
