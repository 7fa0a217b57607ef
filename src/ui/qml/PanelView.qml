import QtQuick
import Holdem.Ui

// A screen, panel or container: a rounded surface bound to a node. Put the
// panel's own views inside it.
NodeItem {
    id: root
    required property Node model
    node: model

    property alias color: surface.color
    property alias radius: surface.radius
    property alias border: surface.border
    property bool filled: false

    implicitWidth: 320
    implicitHeight: 200

    Rectangle {
        id: surface
        anchors.fill: parent
        visible: root.filled
        color: UiStyle.surface
        radius: UiStyle.radius
    }
}
