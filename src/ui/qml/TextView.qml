import QtQuick
import Holdem.Ui

// A label bound to a Text node; the node's colour wins over the style's.
NodeItem {
    id: root
    required property TextNode model
    node: model

    property color defaultColor: UiStyle.text
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    property alias wrapMode: label.wrapMode
    property alias elide: label.elide
    // A long text shrinks down to minimumPixelSize instead of being cut.
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "control"
        anchors.fill: parent
        text: root.model ? root.model.text : ""
        color: root.model && root.model.color.valid ? root.model.color : root.defaultColor
        font.pixelSize: UiStyle.fontSize
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
