import QtQuick
import Holdem
import Holdem.Ui

// The pre-action choices of a seated player: a compact column of check
// boxes; boxes the model hides (the sit-out pair at tournament tables) leave
// no gap.
NodeItem {
    id: root
    required property PreBetButtonsPanel panel
    node: panel

    implicitWidth: 380
    implicitHeight: column.implicitHeight + 20

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "#cc0b1a12"
        border.color: "#d4af37"
        border.width: 2
    }
    Column {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 2
        PreBetCheckBox { objectName: "checkBox"; model: root.panel.toggleCheck; text: "Check"; width: parent.width }
        PreBetCheckBox { objectName: "callAnyBox"; model: root.panel.toggleCallAny; text: "Call Any"; width: parent.width }
        PreBetCheckBox {
            objectName: "foldBox"
            model: root.panel.toggleFoldToAnyBet
            text: "Fold to Any Bet"
            width: parent.width
        }
        PreBetCheckBox {
            objectName: "sitOutNextHandBox"
            model: root.panel.toggleSitOutNextHand
            text: "Sit Out Next Hand"
            width: parent.width
        }
        PreBetCheckBox {
            objectName: "sitOutNextBigBlindBox"
            model: root.panel.toggleSitOutNextBigBlind
            text: "Sit Out Next Big Blind"
            width: parent.width
        }
    }
}
