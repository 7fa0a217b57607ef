import QtQuick
import Holdem
import Holdem.Ui

// A bet marker: a chip stack with its amount in a dark pill, centred on the
// node's position. The seat draws its own marker with the seat's amount
// text; the table draws the flying copies (children of its container for
// temporary chips) with followPosition, so they move as the model moves them.
NodeItem {
    id: root
    required property PokerPlayerBetValue model
    node: model
    // The amount shown: the marker's own text unless the seat gives its own.
    property string amount: model && model.txtBet ? model.txtBet.text : ""

    width: 0
    height: 0

    Row {
        objectName: "betMarker"
        x: -width / 2
        y: -height / 2
        spacing: 4
        SeatChip {
            anchors.verticalCenter: parent.verticalCenter
            size: 24
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: amountLabel.implicitWidth + 14
            height: 24
            radius: 12
            color: "#d9101418"
            border.color: "#66d4af37"
            border.width: 1
            Text {
                id: amountLabel
                objectName: "betAmount"
                anchors.centerIn: parent
                text: root.amount
                color: "#ffffff"
                font.pixelSize: 15 * TextScale.factor
                font.bold: true
            }
        }
    }
}
