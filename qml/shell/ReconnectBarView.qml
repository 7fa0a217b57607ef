import QtQuick
import Holdem
import Holdem.Ui

// A strip along the top while the connection is re-established: the
// countdown to the next attempt and "Retry now". Only the strip takes taps.
NodeItem {
    id: root

    required property ReconnectBar bar
    node: bar

    height: 56

    Rectangle {
        anchors.fill: parent
        color: "#e0241a12"
        border.color: "#d4af37"
        border.width: 1
        MouseArea { anchors.fill: parent }
    }

    Row {
        anchors.centerIn: parent
        spacing: 24

        TextView {
            anchors.verticalCenter: parent.verticalCenter
            model: root.bar.txtStatus
            defaultColor: "#f4f1e6"
            font.pixelSize: 22 * TextScale.factor
        }
        ButtonView {
            anchors.verticalCenter: parent.verticalCenter
            model: root.bar.btnRetryNow
            width: 190
            height: 40
        }
    }
}
