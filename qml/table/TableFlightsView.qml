pragma ComponentBehavior: Bound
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

    // The models follow the temporary objects row by row: an object added
    // makes one delegate, the others stay as they are.
    Repeater {
        model: flights.underSeats ? flights.panel.flyingCardsUnderSeats : flights.panel.flyingCardsOverSeats
        delegate: CardView {
            id: flying
            required property var node
            readonly property size size: flights.panel.flyingCardSizeOf(flying.node)
            objectName: "flyingCard"
            model: flying.node
            fourColour: flights.fourColour
            width: flying.size.width
            height: flying.size.height
            // The model's position is the card's centre.
            x: flying.node.position.x - width / 2
            y: flying.node.position.y - height / 2
        }
    }

    Repeater {
        model: flights.underSeats ? null : flights.panel.winnerLabels
        delegate: Item {
            id: floating
            required property var node
            readonly property TextNode label: flights.panel.winnerLabelTextOf(floating.node)
            readonly property Node holder: floating.node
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
                    font.pixelSize: 22 * TextScale.factor
                    font.bold: true
                    style: Text.Outline
                    styleColor: "#80000000"
                }
            }
        }
    }
}
