import QtQuick
import Holdem.Ui

// A scrolling area bound to a ScrollView node. The model's normalised
// positions place the content (vertical 1 is the top, 0 the bottom); the
// player's scrolling is reported back to it. Put the content inside.
NodeItem {
    id: root
    required property ScrollViewNode model
    node: model

    default property alias content: flick.flickableData
    property alias contentWidth: flick.contentWidth
    property alias contentHeight: flick.contentHeight
    property alias interactive: flick.interactive

    implicitWidth: 320
    implicitHeight: 240
    clip: true

    readonly property real rangeX: Math.max(0, flick.contentWidth - flick.width)
    readonly property real rangeY: Math.max(0, flick.contentHeight - flick.height)

    Flickable {
        id: flick
        objectName: "control"
        anchors.fill: parent
        flickableDirection: root.model && root.model.horizontal
                            ? (root.model.vertical ? Flickable.HorizontalAndVerticalFlick : Flickable.HorizontalFlick)
                            : Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        contentX: root.model ? root.model.horizontalNormalizedPosition * root.rangeX : 0
        contentY: root.model ? (1 - root.model.verticalNormalizedPosition) * root.rangeY : 0
        onMovementEnded: {
            root.model.userScroll(root.rangeX > 0 ? contentX / root.rangeX : 0,
                                  root.rangeY > 0 ? 1 - contentY / root.rangeY : 1)
            contentX = Qt.binding(() => root.model ? root.model.horizontalNormalizedPosition * root.rangeX : 0)
            contentY = Qt.binding(() => root.model ? (1 - root.model.verticalNormalizedPosition) * root.rangeY : 0)
        }
    }

    Rectangle {
        // A slim indicator while there is more to see.
        visible: root.rangeY > 0
        anchors.right: parent.right
        anchors.rightMargin: 3
        width: 4
        radius: 2
        color: UiStyle.textMuted
        opacity: flick.moving ? 0.9 : 0.4
        height: Math.max(24, root.height * flick.height / Math.max(1, flick.contentHeight))
        y: root.rangeY > 0 ? (root.height - height) * flick.contentY / root.rangeY : 0
    }
}
