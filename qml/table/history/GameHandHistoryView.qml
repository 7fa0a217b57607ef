pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The player's past hands: back, title and the "Starred" filter on top; one
// row per hand (date, game, own cards, the winning hand, what was won, a
// star); a tap opens the hand's detail over the list.
Rectangle {
    id: root
    required property GameHandHistoryPanel panel
    property bool fourColour: false
    visible: panel.shown
    color: "#14202b"

    MouseArea { anchors.fill: parent; onClicked: {} }

    Row {
        id: top
        x: 20
        y: 16
        spacing: 20
        ButtonView { model: root.panel.btnBack; width: 130 }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Hand History")
            color: "#f4e3b5"
            font.pixelSize: 30 * TextScale.factor
            font.bold: true
        }
    }
    ToggleView {
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: top.verticalCenter
        model: root.panel.toggleStarred
        text: qsTr("Starred")
        width: 170
    }
    Text {
        anchors.centerIn: parent
        visible: root.panel.txtEmptyList.shown
        text: root.panel.txtEmptyList.text
        color: "#9fb0bf"
        font.pixelSize: 22 * TextScale.factor
    }

    ListView {
        id: list
        anchors.top: top.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 12
        clip: true
        spacing: 6
        model: root.panel.historyRows
        readonly property real modelTop: root.panel.scrollView.verticalNormalizedPosition
        onModelTopChanged: if (modelTop === 1) positionViewAtBeginning()
        delegate: Item {
            id: hand
            required property HistoryRowObject row
            width: ListView.view.width
            // Rows the filter leaves out take no room.
            height: hand.row.shown ? 72 : 0
            visible: hand.row.shown
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: hand.row.imgBG.color.valid ? hand.row.imgBG.color : "#1d3a30"
                border.color: rowArea.pressed ? "#f2b53a" : "transparent"
            }
            MouseArea {
                id: rowArea
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: hand.row.txtGameName.text + " " + hand.row.txtDateAndTime.text
                onClicked: hand.row.OpenFullGameHistory()
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 16
                spacing: 18
                Text {
                    width: 210
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: hand.row.txtDateAndTime.text
                    color: "#d5dde3"
                    font.pixelSize: 17 * TextScale.factor
                }
                Text {
                    width: 230
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: hand.row.txtGameName.text
                    color: "#f4f6f8"
                    font.pixelSize: 19 * TextScale.factor
                    font.bold: true
                }
                CardRowView {
                    width: 90
                    anchors.verticalCenter: parent.verticalCenter
                    cards: hand.row.transPlayerCardsContainer
                    fourColour: root.fourColour
                }
                CardRowView {
                    width: 200
                    anchors.verticalCenter: parent.verticalCenter
                    cards: hand.row.transBestCardsContainer
                    fourColour: root.fourColour
                }
                Text {
                    width: 120
                    anchors.verticalCenter: parent.verticalCenter
                    text: hand.row.txtWinningAmount.text
                    color: "#f2b53a"
                    font.pixelSize: 19 * TextScale.factor
                    font.bold: true
                }
            }
            // The star: a tap keeps or forgets the hand.
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
                text: hand.row.toggleStar.isOn ? "\u2605" : "\u2606"
                color: hand.row.toggleStar.isOn ? "#f2b53a" : "#9fb0bf"
                font.pixelSize: 34
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -12
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: qsTr("Star")
                    Accessible.checked: hand.row.toggleStar.isOn
                    onClicked: hand.row.toggleStar.userToggle()
                }
            }
        }
    }

    FullGameHistoryView {
        anchors.fill: parent
        panel: root.panel.fullGameHistoryPanel
        fourColour: root.fourColour
    }
}
