import QtQuick
import QtQuick.Controls.Basic as C
import Holdem
import Holdem.Ui

// The busy overlay: covers the screen and takes every tap while a request is
// in flight, with a spinner and the loader's message.
NodeItem {
    id: root

    required property Loader loader
    node: loader

    Rectangle {
        anchors.fill: parent
        color: "#99000000"
        MouseArea { anchors.fill: parent }
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        C.BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: root.visible
            width: 96
            height: 96
        }
        TextView {
            anchors.horizontalCenter: parent.horizontalCenter
            model: root.loader.txtMessage
            visible: root.loader.txtMessage.text.length > 0
            defaultColor: "#f4f1e6"
            font.pixelSize: 24
        }
    }
}
