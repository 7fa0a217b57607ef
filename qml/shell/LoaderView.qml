import QtQuick
import Holdem
import Holdem.Ui

// The busy overlay: covers the screen and takes every tap while a request is
// in flight, with a spinner and the loader's message.
NodeItem {
    id: root

    required property LoaderPanel loader
    node: loader

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent }
    }

    Column {
        anchors.centerIn: parent
        spacing: 18

        // Twelve chips around a circle, fading towards the tail, turning.
        Item {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96

            Repeater {
                model: 12
                delegate: Rectangle {
                    id: dot
                    required property int index
                    x: 48 - dot.width / 2 + Math.sin(dot.index / 12 * 2 * Math.PI) * 36
                    y: 48 - dot.height / 2 - Math.cos(dot.index / 12 * 2 * Math.PI) * 36
                    width: 16
                    height: 16
                    radius: 8
                    color: "#f3d36b"
                    opacity: 0.15 + 0.85 * (dot.index / 11)
                }
            }
            // Turned one dot at a time, about eleven frames a second: a
            // continuous animation would redraw the whole window every frame,
            // which costs a full core where the scene is drawn in software.
            Timer {
                interval: 92
                repeat: true
                running: root.visible
                onTriggered: spinner.rotation = (spinner.rotation + 30) % 360
            }
        }
        TextView {
            anchors.horizontalCenter: parent.horizontalCenter
            model: root.loader.txtMessage
            visible: root.loader.txtMessage.text.length > 0
            defaultColor: "#f4f1e6"
            font.pixelSize: 24 * TextScale.factor
        }
    }
}
