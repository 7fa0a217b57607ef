import QtQuick
import Holdem
import Holdem.Ui

// The buy-in (or re-buy) card over the dimmed table: the player's chips, the
// amount chosen large, the slider between the table's MIN and MAX with minus
// and plus either side, the auto-buy-in switch, confirm and close.
NodeItem {
    id: root
    required property BuyinPanel panel
    node: panel

    implicitWidth: 1280
    implicitHeight: 720

    Rectangle {
        anchors.fill: parent
        color: "#b3050b10"
        // Taps on the dimmed table go nowhere while the card is up.
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: card
        objectName: "buyinCard"
        width: 820
        height: 570
        anchors.centerIn: parent
        radius: 28
        color: "#13241b"
        border.color: "#d4af37"
        border.width: 3

        Text {
            id: title
            objectName: "title"
            anchors.top: parent.top
            anchors.topMargin: 28
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.panel.isRebuyIn ? "Re-buy" : "Buy-in"
            color: "#f3d36b"
            font.pixelSize: 44 * TextScale.factor
            font.bold: true
            font.letterSpacing: 2
        }

        BuyinRoundButton {
            objectName: "closeButton"
            spokenName: "Close"
            model: root.panel.btnClose
            glyph: "\u2715"
            glyphSize: 30
            width: 64
            height: 64
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 22
            color: "#3d2020"
            pressedColor: "#2a1515"
            glyphColor: "#f4f6f8"
        }

        TextView {
            id: totalChips
            objectName: "totalChips"
            model: root.panel.txtTotalChips
            anchors.top: title.bottom
            anchors.topMargin: 14
            anchors.horizontalCenter: parent.horizontalCenter
            defaultColor: "#7fe0a0"
            font.pixelSize: 28 * TextScale.factor
            font.bold: true
        }

        Rectangle {
            id: amountBox
            anchors.top: totalChips.bottom
            anchors.topMargin: 22
            anchors.horizontalCenter: parent.horizontalCenter
            width: 420
            height: 96
            radius: 20
            color: "#0b1a12"
            border.color: "#3d566b"
            border.width: 2
            TextView {
                objectName: "selectedChips"
                model: root.panel.txtSliderSelectedChips
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                defaultColor: "#ffffff"
                font.pixelSize: 60 * TextScale.factor
                font.bold: true
            }
        }

        Item {
            id: sliderRow
            anchors.top: amountBox.bottom
            anchors.topMargin: 26
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: 36
            anchors.rightMargin: 36
            height: 80

            BuyinRoundButton {
                id: minus
                objectName: "minusButton"
                spokenName: "Less"
                model: root.panel.btnMinusBuyin
                glyph: "\u2212"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
            }
            BuyinSlider {
                id: slider
                objectName: "slider"
                spokenName: "Buy-in amount"
                model: root.panel.buyinSlider
                anchors.left: minus.right
                anchors.right: plus.left
                anchors.leftMargin: 18
                anchors.rightMargin: 18
                anchors.verticalCenter: parent.verticalCenter
            }
            BuyinRoundButton {
                id: plus
                objectName: "plusButton"
                spokenName: "More"
                model: root.panel.btnPlusBuyin
                glyph: "+"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        TextView {
            objectName: "minLabel"
            model: root.panel.txtMinBuyin
            anchors.top: sliderRow.bottom
            anchors.topMargin: 4
            x: sliderRow.x + slider.x + slider.thumbSize / 2 - width / 2
            width: 160
            horizontalAlignment: Text.AlignHCenter
            defaultColor: "#c9d6cf"
            font.pixelSize: 22 * TextScale.factor
            font.bold: true
            elide: Text.ElideNone
        }
        TextView {
            objectName: "maxLabel"
            model: root.panel.txtMaxBuyin
            anchors.top: sliderRow.bottom
            anchors.topMargin: 4
            x: sliderRow.x + slider.x + slider.width - slider.thumbSize / 2 - width / 2
            width: 160
            horizontalAlignment: Text.AlignHCenter
            defaultColor: "#c9d6cf"
            font.pixelSize: 22 * TextScale.factor
            font.bold: true
            elide: Text.ElideNone
        }

        Item {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 36
            height: 88

            ToggleView {
                objectName: "autoBuyin"
                model: root.panel.toggleBuyin
                text: "Auto buy-in"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: 300
            }
            GoldButton {
                objectName: "confirmButton"
                model: root.panel.btnSelectBuyin
                text: root.panel.isRebuyIn ? "ADD CHIPS" : "BUY IN"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 340
            }
        }
    }
}
