import QtQuick
import Holdem.Ui

// The wide amount slider of the buy-in panel with a large thumb. The thumb
// sits where the model's value is; a press or drag hands the position to the
// model, which clamps and snaps it, and the thumb follows the result.
NodeItem {
    id: root
    required property SliderNode model
    node: model

    readonly property real thumbSize: 64
    // What a screen reader calls it ("Raise amount", "Buy-in amount").
    property string spokenName: "Amount"

    implicitWidth: 520
    implicitHeight: 80

    Item {
        id: track
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        readonly property real travel: width - root.thumbSize
        readonly property real position: root.model ? root.model.normalizedValue : 0
        Accessible.role: Accessible.Slider
        Accessible.name: root.spokenName

        Rectangle {
            x: root.thumbSize / 2
            width: track.travel
            height: 14
            radius: 7
            anchors.verticalCenter: parent.verticalCenter
            color: "#0b1a12"
            border.color: "#3d566b"
            Rectangle {
                width: track.position * parent.width
                height: parent.height
                radius: 7
                color: "#d4af37"
            }
        }
        Rectangle {
            objectName: "thumb"
            x: track.position * track.travel
            width: root.thumbSize
            height: root.thumbSize
            radius: width / 2
            anchors.verticalCenter: parent.verticalCenter
            color: area.pressed ? "#d9b44a" : "#f3d36b"
            border.color: "#fff4c2"
            border.width: 4
            Rectangle {
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: "#8a6d1c"
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: track.enabled
            preventStealing: true
            function moveTo(mx) {
                if (track.travel > 0)
                    root.model.userSetNormalizedValue((mx - root.thumbSize / 2) / track.travel)
            }
            onPressed: (mouse) => moveTo(mouse.x)
            onPositionChanged: (mouse) => { if (pressed) moveTo(mouse.x) }
        }
    }
}
