import QtQuick
import Holdem
import Holdem.Ui

// The player's own hole cards drawn large over the dimmed table. A tap
// anywhere closes it, as its close button does.
Item {
    id: root
    required property BigcardPanel panel
    property bool fourColour: false

    visible: panel.shown
    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        color: "#000000"
        opacity: 0.6
    }

    MouseArea {
        objectName: "closeArea"
        anchors.fill: parent
        onClicked: root.panel.CloseButtonTap()
    }

    Row {
        id: cardRow
        anchors.centerIn: parent
        spacing: 24
        Repeater {
            // Each entry carries what its slot draws, so the slot reads
            // nothing outside itself.
            model: {
                const slots = []
                for (let i = 0; i < root.panel.slotCount; ++i)
                    slots.push({ card: root.panel.slotAt(i), fourColour: root.fourColour })
                return slots
            }
            delegate: Item {
                id: slot
                required property var modelData
                width: slot.modelData.card.activeSelf ? 220 : 0
                height: 308
                visible: slot.modelData.card.activeSelf
                CardView {
                    objectName: "bigCard"
                    anchors.fill: parent
                    model: slot.modelData.card
                    fourColour: slot.modelData.fourColour
                }
            }
        }
    }

    // Whose cards: the whole name, above them.
    Text {
        objectName: "bigCardsName"
        anchors.horizontalCenter: cardRow.horizontalCenter
        anchors.bottom: cardRow.top
        anchors.bottomMargin: 20
        visible: root.panel.playerName.length > 0
        text: root.panel.playerName
        color: "#ffffff"
        font.pixelSize: 30 * TextScale.factor
        font.bold: true
    }

    Text {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        text: "\u2715"
        color: "#ffffff"
        font.pixelSize: 48 * TextScale.factor
    }
}
