pragma ComponentBehavior: Bound
import QtQuick
import Holdem

// A row of small cards from a CardRow model.
Row {
    id: root
    required property CardRow cards
    property real cardHeight: 48
    property bool fourColour: false
    spacing: 4
    Repeater {
        model: root.cards ? root.cards.sprites : []
        delegate: MiniCard {
            required property string modelData
            sprite: modelData
            height: root.cardHeight
            width: Math.round(root.cardHeight * 0.7)
            fourColour: root.fourColour
        }
    }
}
