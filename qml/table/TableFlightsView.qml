import QtQuick
import Holdem
import Holdem.Ui

// What flies over the table during a hand: hole cards dealt from the dealer
// to the seats, community cards growing on their way to the board, and the
// name of the winning hand floating up over a winner's seat. The model
// creates these as temporary nodes (children of its container for temporary
// objects) and moves them frame by frame; this only draws them where they
// are. The chips flying with them are drawn by the table view itself.
Item {
    id: flights
    required property GamePanel panel
    property bool fourColour: false
    // The table draws two layers: beneath the seats the hole cards being
    // dealt (they land under the seat), above them everything else.
    property bool underSeats: false

    // Repeater models: plain lists of what each delegate needs.
    readonly property var flyingCards: {
        const list = []
        const container = flights.panel.cardsParentForInstantiatedCards
        for (let i = 0; i < container.childCount; ++i) {
            const card = flights.panel.flyingCardAt(i)
            if (card && flights.panel.flyingCardUnderSeats(i) === flights.underSeats)
                list.push({ card: card, size: flights.panel.flyingCardSize(i), fourColour: flights.fourColour })
        }
        return list
    }
    readonly property var winnerLabels: {
        const list = []
        const container = flights.panel.cardsParentForInstantiatedCards
        if (flights.underSeats)
            return list
        for (let i = 0; i < container.childCount; ++i) {
            const label = flights.panel.winnerLabelAt(i)
            if (label)
                list.push({ label: label, holder: label.parentNode })
        }
        return list
    }

    Repeater {
        model: flights.flyingCards
        delegate: CardView {
            required property var modelData
            objectName: "flyingCard"
            model: modelData.card
            fourColour: modelData.fourColour
            width: modelData.size.width
            height: modelData.size.height
            // The model's position is the card's centre.
            x: modelData.card.position.x - width / 2
            y: modelData.card.position.y - height / 2
        }
    }

    Repeater {
        model: flights.winnerLabels
        delegate: Item {
            id: floating
            required property var modelData
            readonly property TextNode label: modelData.label
            readonly property Node holder: modelData.holder
            objectName: "winnerLabel"
            visible: floating.holder.shown && floating.label.shown
            x: floating.holder.position.x
            y: floating.holder.position.y
            z: 1

            // A gold ribbon centred on the label's place, above the seat.
            Rectangle {
                x: -width / 2
                y: -height / 2 - 70
                width: winText.implicitWidth + 36
                height: 40
                radius: 20
                color: "#e6291a05"
                border.color: "#ffd54f"
                border.width: 2
                Text {
                    id: winText
                    anchors.centerIn: parent
                    text: floating.label.text
                    color: "#ffd54f"
                    font.pixelSize: 22
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#80000000"
                }
            }
        }
    }
}
