import QtQuick
import Holdem.Ui

// A picture bound to an Image node. The sprite key names the picture; a
// screen maps keys to sources with `source` (or draws over `placeholder`).
// fillAmount reveals the picture from the left, as timers do.
NodeItem {
    id: root
    required property ImageNode model
    node: model

    property url source: ""
    property color placeholderColor: UiStyle.surfaceRaised
    property real radius: 0
    property bool fillFromLeft: true

    implicitWidth: 64
    implicitHeight: 64

    Item {
        id: reveal
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: root.fillFromLeft ? parent.left : undefined
        anchors.right: root.fillFromLeft ? undefined : parent.right
        width: parent.width * (root.model ? root.model.fillAmount : 1)
        clip: true

        Rectangle {
            id: placeholder
            width: root.width
            height: root.height
            x: root.fillFromLeft ? 0 : reveal.width - root.width
            visible: picture.status !== Image.Ready
            radius: root.radius
            color: root.model && root.model.color.valid ? root.model.color : root.placeholderColor
        }
        Image {
            id: picture
            width: root.width
            height: root.height
            x: placeholder.x
            source: root.source
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
}
