import QtQuick
import Holdem
import Holdem.Ui

// "My Tourneys": the played, won and lost counters and the player's rows.
SubScreenCard {
    id: root
    required property MyTournaryPanel panel
    node: panel

    Row {
        id: counters
        spacing: 24
        Repeater {
            model: [
                { label: qsTr("Played"), value: root.panel.txtNoOfPlayedGames },
                { label: qsTr("Won"), value: root.panel.txtTotalWonGames },
                { label: qsTr("Lost"), value: root.panel.txtTotalLoseGames }
            ]
            delegate: Rectangle {
                id: counter
                required property var modelData
                width: 200
                height: 84
                radius: 14
                color: "#1c3327"
                Column {
                    anchors.centerIn: parent
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: counter.modelData.label
                        color: "#a9bcb1"
                        font.pixelSize: 20 * TextScale.factor
                    }
                    TextView {
                        anchors.horizontalCenter: parent.horizontalCenter
                        model: counter.modelData.value
                        defaultColor: "#f3d36b"
                        font.pixelSize: 30 * TextScale.factor
                        font.bold: true
                    }
                }
            }
        }
    }
    TextView {
        anchors.top: counters.bottom
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        model: root.panel.txtEmpty
        defaultColor: "#a9bcb1"
        font.pixelSize: 24 * TextScale.factor
    }
    ListView {
        anchors.top: counters.bottom
        anchors.topMargin: 18
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        clip: true
        spacing: 6
        model: root.panel.rows
        delegate: SitNGoRowView {
            required property int index
            width: ListView.view.width
            odd: index % 2 === 1
            // States such as "registering" and table names need the room.
            nameShare: 0.3
            blindShare: 0.07
            statusShare: 0.18
        }
    }
}
